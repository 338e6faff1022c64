#pragma once
// A sound, decoded once and kept for the whole run.
//
// With a device open the clip holds the samples converted to the device's format, and its length is
// the decoded sample count over the device rate. Without one (the game runs silent) nothing is kept
// but the name and the length read from the file itself, so that waits on a clip's length and the
// sources' playing state stay truthful.
#include <filesystem>
#include <memory>
#include <span>
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  // The music loop is the longest clip: about a minute of 48 kHz stereo WAV is 11 MiB.
  static constexpr size_t MAX_FILE_BYTES = size_t(64) << 20;

  // WAV or OGG (Vorbis) bytes. Returns null, with a logged error naming the clip, when they do not decode.
  static std::shared_ptr<AudioClip> FromBytes(std::string _name, std::span<const unsigned char> _bytes);
  // Named _name, or after the file's stem when _name is empty (the asset system passes the address).
  // Only a regular file of at most MAX_FILE_BYTES is read; anything else is a logged error and null.
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& _path, std::string _name = {});

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name; }
  // Seconds.
  double Length() const { return length; }
  // The mixer's samples; null when the clip was loaded without a device.
  Mix_Chunk* Chunk() const { return chunk; }

 private:
  AudioClip(std::string _name, double _length, Mix_Chunk* _chunk);

  std::string name;
  double length;
  Mix_Chunk* chunk;
};

}  // namespace engine
