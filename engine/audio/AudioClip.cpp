#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"

namespace engine {

namespace {

// Contents:
//   format sniffing
//   lengths without a device (WAV through SDL's own reader, OGG Vorbis from its page headers)
//   loading

bool StartsWith(std::span<const unsigned char> _bytes, const char* _magic, size_t _at = 0) {
  size_t n = std::strlen(_magic);
  return _bytes.size() >= _at + n && std::memcmp(_bytes.data() + _at, _magic, n) == 0;
}

bool IsWav(std::span<const unsigned char> _bytes) { return StartsWith(_bytes, "RIFF") && StartsWith(_bytes, "WAVE", 8); }
bool IsOgg(std::span<const unsigned char> _bytes) { return StartsWith(_bytes, "OggS"); }

uint64_t ReadLittle(const unsigned char* _p, int _count) {
  uint64_t value = 0;
  for (int i = _count - 1; i >= 0; --i) value = (value << 8) | _p[i];
  return value;
}

std::optional<double> SilentWavLength(std::span<const unsigned char> _bytes, std::string& _error) {
  SDL_RWops* rw = SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size()));
  SDL_AudioSpec wavFormat;
  Uint8* samples = nullptr;
  Uint32 size = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &wavFormat, &samples, &size)) {
    _error = SDL_GetError();
    return std::nullopt;
  }
  SDL_FreeWAV(samples);
  int bytesPerFrame = SDL_AUDIO_BITSIZE(wavFormat.format) / 8 * wavFormat.channels;
  if (bytesPerFrame <= 0 || wavFormat.freq <= 0) {
    _error = "no sample format";
    return std::nullopt;
  }
  return static_cast<double>(size) / bytesPerFrame / wavFormat.freq;
}

// An Ogg page: "OggS", version, flags, granule position (8), serial (4), sequence (4), CRC (4),
// segment count, segment table, then the data. The first packet of a Vorbis stream is the
// identification header ("\x01vorbis", version, channels, rate); the last page's granule position is
// the number of samples per channel.
constexpr size_t OGG_PAGE_HEADER = 27;

std::optional<double> SilentOggLength(std::span<const unsigned char> _bytes, std::string& _error) {
  if (_bytes.size() < OGG_PAGE_HEADER) {
    _error = "truncated Ogg page";
    return std::nullopt;
  }
  size_t data = OGG_PAGE_HEADER + _bytes[26];
  if (!StartsWith(_bytes, "\x01vorbis", data) || _bytes.size() < data + 16) {
    _error = "not an Ogg Vorbis stream";
    return std::nullopt;
  }
  uint64_t rate = ReadLittle(_bytes.data() + data + 12, 4);
  if (rate == 0) {
    _error = "Vorbis header with no sample rate";
    return std::nullopt;
  }
  for (size_t at = _bytes.size() - OGG_PAGE_HEADER + 1; at-- > 0;) {
    if (!StartsWith(_bytes, "OggS", at)) continue;
    uint64_t granule = ReadLittle(_bytes.data() + at + 6, 8);
    if (granule == UINT64_MAX) continue;  // a page on which no packet ends
    return static_cast<double>(granule) / static_cast<double>(rate);
  }
  _error = "no Ogg page with a sample position";
  return std::nullopt;
}

std::optional<double> SilentLength(std::span<const unsigned char> _bytes, std::string& _error) {
  if (IsWav(_bytes)) return SilentWavLength(_bytes, _error);
  if (IsOgg(_bytes)) return SilentOggLength(_bytes, _error);
  _error = "neither WAV nor OGG";
  return std::nullopt;
}

}  // namespace

AudioClip::AudioClip(std::string _name, double _length, Mix_Chunk* _chunk)
    : name(std::move(_name)), length(_length), chunk(_chunk) {}

AudioClip::~AudioClip() {
  // Also silences any channel still playing these samples, so the mixer never reads freed memory.
  if (chunk) Mix_FreeChunk(chunk);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string _name, std::span<const unsigned char> _bytes) {
  std::string error;
  if (_bytes.empty() || _bytes.size() > static_cast<size_t>(INT32_MAX)) {
    error = "no data";
  } else if (AudioSystem::HasDevice()) {
    SDL_RWops* rw = SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size()));
    if (Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1)) {
      double frames = static_cast<double>(chunk->alen) / AudioSystem::BytesPerFrame();
      return std::shared_ptr<AudioClip>(new AudioClip(std::move(_name), frames / AudioSystem::Frequency(), chunk));
    }
    error = Mix_GetError();
  } else if (auto length = SilentLength(_bytes, error)) {
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(_name), *length, nullptr));
  }
  Log::Error("Audio clip <color=cyan>" + _name + "</color> does not load: " + error);
  return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& _path, std::string _name) {
  // Only a regular file: opening a FIFO (or a device) to read it would wait for a writer for ever.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(_path, ec)) {
    Log::Error("Audio clip file " + _path.string() + " cannot be read: " +
               (std::filesystem::exists(_path, ec) ? "not a regular file" : "it does not exist"));
    return nullptr;
  }
  IoResult<std::vector<uint8_t>> bytes = File::ReadAll(_path, MAX_FILE_BYTES);
  if (!bytes) {
    Log::Error("Audio clip file " + _path.string() + " cannot be read: " + bytes.Error().Message);
    return nullptr;
  }
  return FromBytes(_name.empty() ? _path.stem().string() : std::move(_name), bytes.Value());
}

}  // namespace engine
