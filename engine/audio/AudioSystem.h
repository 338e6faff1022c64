#pragma once
// The audio device and its mixing channels.
//
// The app opens the system once at start and closes it at exit. Everything the sources do goes through
// here, so that "is this sound still playing?" has one truthful answer whether or not a device exists:
//
//   - With a device (a real one, or SDL's dummy driver in headless and CI runs) a sound decoded whole
//     plays on an SDL_mixer channel, a streamed clip on SDL_mixer's music stream, and the playing state
//     is the mixer's. There is one music stream: starting a streamed clip ends the one playing before
//     (which then reads as not playing), while effects play alongside it.
//   - Without one (the device failed to open, or the system is not open) the game runs silent and a
//     sound is "played" on the clock: a one-shot sound plays for its clip's length in unscaled frame time
//     (engine::Time), a looping one until it is stopped. With a fixed time step this is exactly
//     repeatable, which scripts rely on.
//
// Every voice lives in a slot; with a device, slot i is mixer channel i (left idle while the slot holds
// the music stream). A slot is free once its sound has ended. When every slot is busy the table grows
// (and the mixer allocates more channels), so an effect is never dropped for want of a channel.
//
// Main thread only.
#include <cstdint>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip;

// Names one playing of one sound. It reads as not playing once the sound ends or its slot is reused.
struct VoiceHandle {
  int Slot = -1;
  uint32_t Serial = 0;
};

class AudioSystem {
 public:
  static constexpr int INITIAL_CHANNELS = 16;

  // Opens SDL's audio subsystem (driver from SDL_AUDIODRIVER) and the mixer, at AudioFormat's rate and
  // channels whatever the device's own are (SDL converts the mix for it). On failure the game runs
  // silent: one notice line says so ("no audio device: playing silent", with SDL's reason), ALSA's own
  // messages stay out of the log, and false is returned. Opening an open system does nothing and returns true.
  static bool Open();
  // Stops every sound and closes the device. Clips loaded while open stay usable (silently).
  static void Close();

  // True while a device is open.
  static bool HasDevice() { return device; }
  // The device's output format (valid while HasDevice()).
  static int Frequency() { return frequency; }
  static int BytesPerFrame() { return bytesPerFrame; }

  // Starts _clip from its beginning in a free slot (growing the table when all are busy).
  static VoiceHandle Play(const AudioClip& _clip, bool _loop, float _volume);
  static void Stop(VoiceHandle _voice);
  static bool IsPlaying(VoiceHandle _voice);
  // Volume 0..1; values outside are clamped.
  static void SetVolume(VoiceHandle _voice, float _volume);

  // Number of voice slots (mixer channels when a device is open).
  static int SlotCount() { return static_cast<int>(slots.size()); }
  // Number of voices playing right now.
  static int PlayingCount();

 private:
  // Where a voice plays, and so who says whether it still does.
  enum class Route : uint8_t { Clock, Channel, Music };

  struct Slot {
    uint32_t Serial = 0;
    bool Active = false;  // false once stopped, or never used
    Route Via = Route::Clock;
    bool Loop = false;
    double Start = 0;
    double Length = 0;
  };

  static bool SlotBusy(int _slot);
  static int FreeSlot();
  static bool Owns(VoiceHandle _voice);

  static inline bool device = false;
  static inline int frequency = 0;
  static inline int bytesPerFrame = 0;
  static inline uint32_t nextSerial = 1;
  static inline std::vector<Slot> slots;
  static inline int musicSlot = -1;  // the slot on the music stream, -1 when none
};

}  // namespace engine
