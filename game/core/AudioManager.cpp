#include "game/core/AudioManager.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/async/Waits.h"
#include "engine/async/WhileAlive.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/assets/Pool.h"
#include "game/core/GameScene.h"
#include "game/data/XMLData.h"
#include "game/ui/Extensions.h"

namespace game {

void AudioManager::Visit(engine::FieldVisitor& _v) {
  Singleton::Visit(_v);
  _v.Field("musicSource", musicSource);
  _v.Field("musicVolumeMultiplier", musicVolumeMultiplier);
  _v.Field("sfxRef", sfxRef);
  _v.Field("soundVolumeMultiplier", soundVolumeMultiplier);
}

void AudioManager::Awake() {
  if (!SingletonAwake()) return;
  clips.clear();
  // The save file's volume properties pass every write through here.
  XMLData::OnMusicVolumeSet = [](float _v) { SetMusicVolume(_v); };
  XMLData::OnSoundVolumeSet = [](float _v) { SetSoundVolume(_v); };
  GameScene::RegisterAwakeWork([] { return LoadAudioClips(); });
}

void AudioManager::OnDestroy() {
  if (Instance() == this) {
    XMLData::OnMusicVolumeSet = nullptr;
    XMLData::OnSoundVolumeSet = nullptr;
  }
  Singleton::OnDestroy();
}

void AudioManager::Start() {
  if (Instance() != this) return;
  sfxPool = engine::Ref<Pool>(Pool::FindPoolByReference(sfxRef));
  // Reading the volumes loads the save file, or creates it on a first start. A file that cannot be read
  // leaves the new-record volumes in the record (the save file logs that once), so there is nothing to
  // tell apart here.
  soundVolume = XMLData::SoundVolume();
  SetMusicVolume(XMLData::MusicVolume());
  StartMusic().Forget();
}

engine::Task<> AudioManager::StartMusic() {
  // Not in the frame that starts the game: the player waits for the first picture, not for the music.
  co_await engine::WhileAlive(this, engine::NextFrame());
  if (musicSource) musicSource->Play();
}

engine::Task<> AudioManager::LoadAudioClips() {
  engine::Log::Info("Loading audio clips...");
  auto started = std::chrono::steady_clock::now();
  co_await engine::Assets::LoadAllWithLabel("Audio", engine::AssetType::AudioClip,
                                            [](const engine::AssetEntry& _e, std::shared_ptr<void> _clip) {
                                              if (AudioManager* m = Instance())
                                                m->clips[_e.Address] = std::static_pointer_cast<engine::AudioClip>(_clip);
                                            });
  long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  engine::Log::Info("Done loading " + Extensions::Color(std::to_string(ClipCount()), "cyan") + " audio clips in " +
                    Extensions::Color(std::to_string(ms), "cyan") + "ms");
}

size_t AudioManager::ClipCount() { return Instance() ? Instance()->clips.size() : 0; }
float AudioManager::SoundVolumeForTests() { return Instance() ? Instance()->soundVolume : 0; }

void AudioManager::SetMusicVolume(float _volume) {
  AudioManager* m = Instance();
  if (m && m->musicSource) m->musicSource->SetVolume(std::clamp(_volume, 0.f, 1.f) * m->musicVolumeMultiplier);
}

void AudioManager::SetSoundVolume(float _volume) {
  if (AudioManager* m = Instance()) m->soundVolume = std::clamp(_volume, 0.f, 1.f) * m->soundVolumeMultiplier;
}

engine::Task<> AudioManager::PlaySFX(std::string _clipName) {
  AudioManager* m = Instance();
  if (!m) throw std::runtime_error("no audio manager to play " + _clipName);
  engine::Ref<Pool> pool = m->sfxPool;
  if (!pool) throw std::runtime_error("no effect player pool to play " + _clipName);
  engine::GameObject* player = co_await pool->Spawn(m->Owner());
  engine::Ref<engine::GameObject> handle(player);
  m = Instance();
  auto* source = player ? player->GetComponent<engine::AudioSource>() : nullptr;
  auto clip = m ? m->clips.find(_clipName) : decltype(m->clips.find(_clipName)){};
  if (!m || !source || clip == m->clips.end()) {
    // The player goes back to the pool before the failure is reported.
    if (pool && handle) co_await pool->Despawn(handle.Get());
    throw std::runtime_error("no audio clip named '" + _clipName + "'");
  }
  std::shared_ptr<engine::AudioClip> chosen = clip->second;
  engine::Ref<engine::AudioSource> src(source);
  source->SetVolume(m->soundVolume);
  source->SetClip(chosen);
  source->Play();
  co_await engine::Delay(chosen->Length() + AUDIO_CLIP_TRAIL_TIME);
  if (src) {
    src->Stop();
    src->SetClip(nullptr);
  }
  if (pool && handle) co_await pool->Despawn(handle.Get());
}

}  // namespace game
