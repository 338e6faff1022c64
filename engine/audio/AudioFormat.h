#pragma once
// The one output format of the mixer, shared with the sound bake so that clips are written at the rate
// they play at: nothing is resampled when an effect loads, nor while the music streams.
//
// 48 kHz because it is the native rate of phone and tablet audio (and of most desktop sound servers), so
// the device usually takes the mix as it is. Where a device runs at another rate, SDL converts the
// finished mix on its own audio thread; the mixer itself always runs at this rate.
namespace engine {

struct AudioFormat {
  static constexpr int FREQUENCY = 48000;
  static constexpr int CHANNELS = 2;
};

}  // namespace engine
