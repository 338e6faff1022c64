#pragma once
// Plays one clip at a time: the game's effect players and its music player are each one source.
//
// The music is a looping source like any other, on a mixer channel of its own for as long as it plays
// (rather than SDL_mixer's separate music stream): one clip type serves effects and music, the loop is
// sample-exact with no restart gap, and volume and playing state work the same way for both. The price
// is that the music loop is held decoded in memory, which for a short loop is a few megabytes.
#include <memory>

#include "engine/audio/AudioSystem.h"

namespace engine {

class AudioClip;

class AudioSource {
 public:
  AudioSource() = default;
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  // Changing or clearing (null) the clip stops what is playing.
  void SetClip(std::shared_ptr<const AudioClip> _clip);
  const std::shared_ptr<const AudioClip>& Clip() const { return clip; }

  // Clamped to 0..1 here, so every caller gets the same rule; reaches a sound already playing at once.
  void SetVolume(float _volume);
  float Volume() const { return volume; }

  // Read when Play() starts the clip.
  void SetLoop(bool _loop) { loop = _loop; }
  bool Loop() const { return loop; }

  // Starts the clip from its beginning (restarting it when it is already playing). Without a clip it
  // logs an error and plays nothing.
  void Play();
  void Stop();
  bool IsPlaying() const;

 private:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  bool loop = false;
  VoiceHandle voice;
};

}  // namespace engine
