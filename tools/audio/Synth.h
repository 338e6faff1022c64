#pragma once
// A small additive synthesiser for the game's sounds: tones with envelopes, noise bursts and a circular
// mode in which sound running past the end wraps to the start, so a music loop joins without a click.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioFormat.h"

namespace tools {

enum class Wave { Sine, Triangle, Square, Saw, Bell, Noise };

struct Envelope {
  double Attack = 0.005, Decay = 0.1, Sustain = 0.6, Release = 0.1;
};

class Synth {
 public:
  // The mixer's rate, so the game never resamples a sound (its header only: nothing of the engine is linked).
  static constexpr int RATE = engine::AudioFormat::FREQUENCY;

  Synth(double _seconds, int _channels, bool _circular);
  // Adds a note from _start for _length seconds (plus the release). _bend multiplies the frequency
  // smoothly over the note (1 = steady). _pan from -1 (left) to 1 (right).
  void Tone(double _start, double _length, double _freq, double _amp, Wave _wave, const Envelope& _env,
            double _pan = 0, double _bend = 1);
  // Noise through a one-pole filter: _bright 0 (dull) .. 1 (bright).
  void Noise(double _start, double _length, double _amp, double _bright, const Envelope& _env, double _pan = 0);
  // Scales so the loudest sample reaches _peak (0..1).
  void Normalize(double _peak);
  std::vector<uint8_t> ToWav() const;
  size_t Frames() const { return frames; }

 private:
  void Add(long _frame, int _channel, double _v);
  size_t frames;
  int channels;
  bool circular;
  std::vector<double> data;  // interleaved
  uint32_t noiseState = 0x12345678u;
};

double NoteFrequency(int _midi);

}  // namespace tools
