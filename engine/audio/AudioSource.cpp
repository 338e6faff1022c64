#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> _clip) {
  if (_clip == clip) return;
  Stop();
  clip = std::move(_clip);
}

void AudioSource::SetVolume(float _volume) {
  volume = !(_volume > 0) ? 0 : (_volume > 1 ? 1 : _volume);  // NaN reads as silence
  AudioSystem::SetVolume(voice, volume);
}

void AudioSource::Play() {
  Stop();
  if (!clip) {
    Log::Error("Audio source played without a clip");
    return;
  }
  voice = AudioSystem::Play(*clip, loop, volume);
}

void AudioSource::Stop() {
  AudioSystem::Stop(voice);
  voice = {};
}

bool AudioSource::IsPlaying() const { return AudioSystem::IsPlaying(voice); }

}  // namespace engine
