/*
 * Each source holds one voice handle from AudioSystem, through which volume changes, stops and
 * playing queries reach the sound. Play fills that handle, and Stop empties it.
 */
#include "engine/audio/AudioSource.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioSource::ResolveClip(const std::string& _address) {
  if (resolver) return resolver(_address);
  try {
    return std::static_pointer_cast<const AudioClip>(Assets::LoadNow(_address, AssetType::AudioClip));
  } catch (const std::exception& _failure) {
    // Play sees the null and logs a second error that names the object.
    Log::Error(_failure.what());
    return nullptr;
  }
}

AudioSource::~AudioSource() { Stop(); }

float AudioSource::ClampVolume(float _volume) {
  if (!(_volume > 0)) return 0;  // NaN reads as silence
  return _volume > 1 ? 1 : _volume;
}

void AudioSource::Visit(FieldVisitor& _v) {
  _v.Field("clip", clipAddress);
  _v.Field("volume", volume);
  _v.Field("loop", loop);
  // Authored values obey the same rule as SetVolume.
  volume = ClampVolume(volume);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> _clip) {
  // Done before the early return, so null also drops an address not yet resolved, which Play would
  // otherwise load.
  if (!_clip) clipAddress = {};
  if (_clip == clip) return;
  Stop();
  clip = std::move(_clip);
}

void AudioSource::SetVolume(float _volume) {
  volume = ClampVolume(_volume);
  AudioSystem::SetVolume(voice, volume);
}

void AudioSource::Play() {
  // The handle is overwritten below, so a loop still running could no longer be stopped.
  Stop();
  if (!clip && clipAddress.IsSet()) clip = ResolveClip(clipAddress.Address);
  if (!clip) {
    std::string where = Owner() ? " on <color=cyan>" + Owner()->Path() + "</color>" : "";
    std::string what = clipAddress.IsSet() ? "its clip " + clipAddress.Address + " is not loaded" : "it has no clip";
    Log::Error("Audio source" + where + " cannot play: " + what);
    return;
  }
  voice = AudioSystem::Play(*clip, loop, volume);
}

void AudioSource::Stop() {
  // A slot since reused carries another serial, so a stale handle stops nothing.
  AudioSystem::Stop(voice);
  voice = {};
}

bool AudioSource::IsPlaying() const { return AudioSystem::IsPlaying(voice); }

}  // namespace engine
