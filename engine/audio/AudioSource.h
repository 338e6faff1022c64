#pragma once
// AudioSource: plays one clip at a time. The game's effect players and its music player are each one.
//
// The music is a looping source like any other: its clip is long, so it streams from its file on
// SDL_mixer's music stream (see AudioClip), while effects play from memory on mixer channels. Volume,
// looping and playing state work the same way for both; the stream loops without a gap, as the mixer
// refills its buffer from the file's start within the same block.
//
// Authored fields: "clip" (an asset address), "volume" (0..1), "loop". The clip named by address is
// fetched from the asset system when the source first plays (already loaded, or loaded then), so a
// source that never plays costs no decoding. Disabling the source, or destroying it, stops it.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  // Replaces the asset system as the finder of clips by address (tests); empty restores it.
  using ClipResolver = std::function<std::shared_ptr<const AudioClip>(const std::string& _address)>;
  static void SetClipResolver(ClipResolver _resolver) { resolver = std::move(_resolver); }

  AudioSource() = default;
  ~AudioSource() override;

  // Changing the clip stops what is playing; null clears it (and the authored address with it).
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

  void Visit(FieldVisitor& _v) override;

 protected:
  void OnDisable() override { Stop(); }

 private:
  static float ClampVolume(float _volume);
  static std::shared_ptr<const AudioClip> ResolveClip(const std::string& _address);

  static inline ClipResolver resolver;

  AssetRef clipAddress;
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  bool loop = false;
  VoiceHandle voice;
};

}  // namespace engine
