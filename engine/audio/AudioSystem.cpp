#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// About 21 ms at 48 kHz: short enough that a tap and its click feel simultaneous.
constexpr int OUTPUT_CHUNK_FRAMES = 1024;

float ClampVolume(float _volume) {
  if (!(_volume > 0)) return 0;  // also catches NaN
  return _volume > 1 ? 1 : _volume;
}

int MixerVolume(float _volume) { return static_cast<int>(std::lround(ClampVolume(_volume) * MIX_MAX_VOLUME)); }

#if defined(__linux__) && !defined(__ANDROID__)
// ALSA reports every step of a failed device search on stderr, where the log goes ("ALSA lib
// confmisc.c:855:(parse_card) cannot find card '0'", eight lines on a machine without a sound card).
// SDL loads libasound itself when it tries ALSA; loading it first by the same name gives the same
// library, whose error handler is set here to drop those messages. What matters reaches the game as
// SDL's error, which is logged once below.
void QuietHandler(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  // Kept loaded for the whole run: unloading would forget the handler while SDL still uses the library.
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!alsa) return;  // no ALSA on this system: SDL will not use it either
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(ErrorHandler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&QuietHandler);
}
#else
void SilenceAlsa() {}
#endif

}  // namespace

bool AudioSystem::Open() {
  if (device) return true;
  std::string failure;
  SilenceAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure = SDL_GetError();
  } else {
    // OGG support is optional in the mixer build; WAV always works, so a failure here is not fatal.
    Mix_Init(MIX_INIT_OGG);
    // No changes allowed: the mixer runs at the rate the clips are baked at, so loading an effect never
    // resamples it and the music streams as it is; where the device differs, SDL converts the mix.
    if (Mix_OpenAudioDevice(AudioFormat::FREQUENCY, MIX_DEFAULT_FORMAT, AudioFormat::CHANNELS, OUTPUT_CHUNK_FRAMES,
                            nullptr, 0) != 0) {
      failure = Mix_GetError();
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
  if (!failure.empty()) {
    // Said once here, as a notice: a machine without a sound card is normal (a server, a test run), and
    // the game works the same, silent. The silent sources never log, so the log is not flooded per effect.
    Log::Info("no audio device: playing silent (" + failure + ")");
    return false;
  }

  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  device = true;
  // Sounds "played" on the clock before the device opened end here: the slots become mixer channels.
  slots.assign(INITIAL_CHANNELS, Slot{});
  Mix_AllocateChannels(INITIAL_CHANNELS);
  const char* driver = SDL_GetCurrentAudioDriver();
  Log::Info(std::string("Audio open: ") + (driver ? driver : "?") + ", <color=cyan>" + std::to_string(frequency) +
            "</color> Hz, <color=cyan>" + std::to_string(channels) + "</color> channels");
  return true;
}

void AudioSystem::Close() {
  if (!device) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  musicSlot = -1;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device = false;
  slots.clear();
}

bool AudioSystem::SlotBusy(int _slot) {
  const Slot& slot = slots[static_cast<size_t>(_slot)];
  if (!slot.Active) return false;
  switch (slot.Via) {
    case Route::Channel: return Mix_Playing(_slot) != 0;
    case Route::Music: return Mix_PlayingMusic() != 0;
    case Route::Clock: break;
  }
  return slot.Loop || Time::UnscaledTimeSinceStart() < slot.Start + slot.Length;
}

int AudioSystem::FreeSlot() {
  for (int i = 0; i < SlotCount(); ++i) {
    if (!SlotBusy(i)) return i;
  }
  int first = SlotCount();
  int grown = std::max(INITIAL_CHANNELS, first * 2);
  slots.resize(static_cast<size_t>(grown));
  if (device) {
    Mix_AllocateChannels(grown);
    Log::Info("Audio channels grown to <color=cyan>" + std::to_string(grown) + "</color>");
  }
  return first;
}

bool AudioSystem::Owns(VoiceHandle _voice) {
  return _voice.Slot >= 0 && _voice.Slot < SlotCount() && slots[static_cast<size_t>(_voice.Slot)].Serial == _voice.Serial;
}

VoiceHandle AudioSystem::Play(const AudioClip& _clip, bool _loop, float _volume) {
  bool streamed = device && _clip.Music();
  // The music stream plays one clip: the one before ends here, and its slot is free for this one.
  if (streamed && musicSlot >= 0) {
    slots[static_cast<size_t>(musicSlot)].Active = false;
    musicSlot = -1;
  }
  int index = FreeSlot();
  if (index == musicSlot) musicSlot = -1;  // a free slot's stream has ended
  Slot& slot = slots[static_cast<size_t>(index)];
  slot = Slot{nextSerial++, true, Route::Clock, _loop, Time::UnscaledTimeSinceStart(), _clip.Length()};
  // A clip loaded before the device opened has nothing for the mixer; it plays on the clock.
  int started = 0;
  if (streamed) {
    Mix_VolumeMusic(MixerVolume(_volume));
    started = Mix_PlayMusic(_clip.Music(), _loop ? -1 : 1);
    slot.Via = Route::Music;
    musicSlot = index;
  } else if (device && _clip.Chunk()) {
    Mix_Volume(index, MixerVolume(_volume));
    started = Mix_PlayChannel(index, _clip.Chunk(), _loop ? -1 : 0);
    slot.Via = Route::Channel;
  }
  if (started < 0) {
    Log::Error("Cannot play <color=cyan>" + _clip.Name() + "</color>: " + Mix_GetError());
    slot.Active = false;
    if (musicSlot == index) musicSlot = -1;
    return {};
  }
  return {index, slot.Serial};
}

void AudioSystem::Stop(VoiceHandle _voice) {
  if (!Owns(_voice)) return;
  Slot& slot = slots[static_cast<size_t>(_voice.Slot)];
  if (slot.Active && slot.Via == Route::Channel) Mix_HaltChannel(_voice.Slot);
  if (slot.Active && slot.Via == Route::Music) {
    Mix_HaltMusic();
    musicSlot = -1;
  }
  slot.Active = false;
}

bool AudioSystem::IsPlaying(VoiceHandle _voice) { return Owns(_voice) && SlotBusy(_voice.Slot); }

void AudioSystem::SetVolume(VoiceHandle _voice, float _volume) {
  if (!Owns(_voice)) return;
  const Slot& slot = slots[static_cast<size_t>(_voice.Slot)];
  if (!slot.Active) return;
  if (slot.Via == Route::Channel) Mix_Volume(_voice.Slot, MixerVolume(_volume));
  if (slot.Via == Route::Music) Mix_VolumeMusic(MixerVolume(_volume));
}

int AudioSystem::PlayingCount() {
  int count = 0;
  for (int i = 0; i < SlotCount(); ++i) count += SlotBusy(i) ? 1 : 0;
  return count;
}

}  // namespace engine
