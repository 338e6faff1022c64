#pragma once
// A sound: either decoded once and kept for the whole run, or streamed from its file while it plays.
//
// Short clips (the effects) are decoded whole, into the device's format, so that any number of them can
// start at once with no delay. A clip file at least STREAM_SECONDS long (the music) is never read whole:
// only its header is read when it loads, and SDL_mixer reads and decodes it a block at a time on the
// audio thread while it plays, so loading it costs a file open instead of a decode of the whole track.
//
// Without a device (the game runs silent) nothing is kept but the name and the length read from the
// file itself, so that waits on a clip's length and the sources' playing state stay truthful.
#include <filesystem>
#include <memory>
#include <span>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class AudioClip {
 public:
  // The cap for a clip that is read whole; a streamed clip is never held in memory, so it has none.
  static constexpr size_t MAX_FILE_BYTES = size_t(64) << 20;
  // Longer than any effect, so effects stay instant and only the music streams.
  static constexpr double STREAM_SECONDS = 10;

  // WAV or OGG (Vorbis) bytes, decoded whole. Returns null, with a logged error naming the clip, when they
  // do not decode.
  static std::shared_ptr<AudioClip> FromBytes(std::string _name, std::span<const unsigned char> _bytes);
  // Named _name, or after the file's stem when _name is empty (the asset system passes the address).
  // Only a regular file is read; anything else is a logged error and null. A clip whose header says it
  // lasts STREAM_SECONDS or more streams; a shorter one, one whose header does not tell its length and one
  // the mixer cannot stream (a notice says so) are read whole, up to MAX_FILE_BYTES.
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& _path, std::string _name = {});

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name; }
  // Seconds.
  double Length() const { return length; }
  // True for a clip that plays from its file (SDL_mixer's one music stream) rather than from memory.
  bool Streams() const { return streams; }
  // The mixer's samples of a clip decoded whole; null when it streams or was loaded without a device.
  Mix_Chunk* Chunk() const { return chunk; }
  // The mixer's stream of a streamed clip; null when it is decoded whole or was loaded without a device.
  _Mix_Music* Music() const { return music; }

 private:
  AudioClip(std::string _name, double _length, Mix_Chunk* _chunk, _Mix_Music* _music, bool _streams);
  // Null when the mixer cannot stream the file.
  static std::shared_ptr<AudioClip> Stream(const std::filesystem::path& _path, const std::string& _name, double _length);

  std::string name;
  double length;
  Mix_Chunk* chunk;
  _Mix_Music* music;
  bool streams;
};

}  // namespace engine
