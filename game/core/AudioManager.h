#pragma once
// AudioManager: one looping music track and any number of short effects at once. Effects are addressed
// by name; all effect clips load at start (label "Audio"); each effect plays on its own player taken
// from an object pool and handed back after the clip's length plus a short trail. The music starts in
// the frame after the manager's first (it streams from its file, so starting it costs a file open).
#include <map>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "game/core/Singleton.h"


namespace game {

class Pool;

class AudioManager : public Singleton<AudioManager> {
 public:
  static constexpr float AUDIO_CLIP_TRAIL_TIME = 0.1f;

  // Plays an effect once; completes when its player is back in the pool. Fails for an unknown name.
  static engine::Task<> PlaySFX(std::string _clipName);
  // Sets the music volume at once: clamp(v, 0, 1) x the music multiplier.
  static void SetMusicVolume(float _volume);
  // Volume of effects started afterwards: clamp(v, 0, 1) x the sound multiplier.
  static void SetSoundVolume(float _volume);
  static float SoundVolumeForTests();
  static size_t ClipCount();

  void Visit(engine::FieldVisitor& _v) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static engine::Task<> LoadAudioClips();
  engine::Task<> StartMusic();

  engine::ObjectRef<engine::AudioSource> musicSource;
  float musicVolumeMultiplier = 1;
  engine::AssetRef sfxRef;
  float soundVolumeMultiplier = 1;
  std::map<std::string, std::shared_ptr<engine::AudioClip>> clips;
  float soundVolume = 0;
  engine::Ref<Pool> sfxPool;
};

}  // namespace game
