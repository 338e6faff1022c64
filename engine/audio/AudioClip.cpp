#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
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
//   lengths from a file's headers (to choose streaming, without reading the samples)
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

// A WAV file's length from its chunk headers alone: the body of every chunk but "fmt " is skipped, so the
// samples are never read. Only sample formats whose frames all have the block size (integer and float
// PCM, plain or in the extensible layout) give a length; compressed ones are left to the whole read.
constexpr uint16_t WAV_PCM = 1;
constexpr uint16_t WAV_FLOAT = 3;
constexpr uint16_t WAV_EXTENSIBLE = 0xFFFE;
// Enough for the chunks a writer puts before the samples (a list of tags, a cue table).
constexpr int WAV_MAX_CHUNKS = 64;

bool ReadExactly(SDL_RWops* _rw, unsigned char* _into, size_t _count) { return SDL_RWread(_rw, _into, 1, _count) == _count; }

std::optional<double> WavFileLength(SDL_RWops* _rw) {
  unsigned char riff[12];
  if (!ReadExactly(_rw, riff, sizeof riff) || !IsWav(riff)) return std::nullopt;
  Sint64 fileSize = SDL_RWsize(_rw);
  uint16_t format = 0;
  uint64_t rate = 0, blockAlign = 0;
  for (int i = 0; i < WAV_MAX_CHUNKS; ++i) {
    unsigned char header[8];
    if (!ReadExactly(_rw, header, sizeof header)) return std::nullopt;
    uint64_t size = ReadLittle(header + 4, 4);
    Sint64 body = SDL_RWtell(_rw);
    if (std::memcmp(header, "fmt ", 4) == 0) {
      unsigned char fmt[26] = {};
      size_t wanted = std::min<uint64_t>(size, sizeof fmt);
      if (size < 16 || !ReadExactly(_rw, fmt, wanted)) return std::nullopt;
      format = static_cast<uint16_t>(ReadLittle(fmt, 2));
      rate = ReadLittle(fmt + 4, 4);
      blockAlign = ReadLittle(fmt + 12, 2);
      // The extensible layout names the real format in the first two bytes of its sub-format.
      if (format == WAV_EXTENSIBLE) format = wanted >= 26 ? static_cast<uint16_t>(ReadLittle(fmt + 24, 2)) : 0;
    } else if (std::memcmp(header, "data", 4) == 0) {
      if ((format != WAV_PCM && format != WAV_FLOAT) || rate == 0 || blockAlign == 0) return std::nullopt;
      // A writer that could not seek back leaves a size past the end; the samples then run to the end.
      uint64_t available = fileSize > body ? static_cast<uint64_t>(fileSize - body) : 0;
      uint64_t bytes = std::min(size, available);
      return static_cast<double>(bytes / blockAlign) / static_cast<double>(rate);
    }
    // Chunks are padded to an even size.
    if (SDL_RWseek(_rw, body + static_cast<Sint64>(size + (size & 1)), RW_SEEK_SET) < 0) return std::nullopt;
  }
  return std::nullopt;
}

// An Ogg file's length from its first page (the rate) and its last page (the sample position), read
// from the head and the tail of the file. A page is at most 27 + 255 + 255 * 255 bytes, so the tail
// read holds the whole last page.
constexpr Sint64 OGG_MAX_PAGE = 27 + 255 + 255 * 255;
constexpr Sint64 OGG_HEAD_BYTES = 1024;

std::optional<double> OggFileLength(SDL_RWops* _rw) {
  Sint64 size = SDL_RWsize(_rw);
  if (size < static_cast<Sint64>(OGG_PAGE_HEADER)) return std::nullopt;
  Sint64 headBytes = std::min(size, OGG_HEAD_BYTES);
  Sint64 tailFrom = std::max(headBytes, size - OGG_MAX_PAGE);
  std::vector<unsigned char> pages(static_cast<size_t>(headBytes + (size - tailFrom)));
  if (!ReadExactly(_rw, pages.data(), static_cast<size_t>(headBytes)) || !IsOgg(pages)) return std::nullopt;
  if (SDL_RWseek(_rw, tailFrom, RW_SEEK_SET) < 0 ||
      !ReadExactly(_rw, pages.data() + headBytes, static_cast<size_t>(size - tailFrom)))
    return std::nullopt;
  std::string error;
  return SilentOggLength(pages, error);
}

// The length a file's headers give, or nullopt when they do not tell it (it is then read whole, and the
// whole read reports what is wrong with it).
std::optional<double> FileLength(const std::filesystem::path& _path) {
  SDL_RWops* rw = SDL_RWFromFile(_path.c_str(), "rb");
  if (!rw) return std::nullopt;
  unsigned char magic[4] = {};
  std::optional<double> length;
  if (ReadExactly(rw, magic, sizeof magic) && SDL_RWseek(rw, 0, RW_SEEK_SET) == 0) {
    if (std::memcmp(magic, "RIFF", 4) == 0) length = WavFileLength(rw);
    else if (std::memcmp(magic, "OggS", 4) == 0) length = OggFileLength(rw);
  }
  SDL_RWclose(rw);
  return length;
}

}  // namespace

AudioClip::AudioClip(std::string _name, double _length, Mix_Chunk* _chunk, Mix_Music* _music, bool _streams)
    : name(std::move(_name)), length(_length), chunk(_chunk), music(_music), streams(_streams) {}

AudioClip::~AudioClip() {
  // Both also stop the sound when it is still playing, so the mixer never reads freed memory.
  if (chunk) Mix_FreeChunk(chunk);
  if (music) Mix_FreeMusic(music);
}

std::shared_ptr<AudioClip> AudioClip::Stream(const std::filesystem::path& _path, const std::string& _name, double _length) {
  if (!AudioSystem::HasDevice()) return std::shared_ptr<AudioClip>(new AudioClip(_name, _length, nullptr, nullptr, true));
  // Opening reads the header; the samples are read by the mixer while the clip plays.
  if (Mix_Music* music = Mix_LoadMUS(_path.c_str()))
    return std::shared_ptr<AudioClip>(new AudioClip(_name, _length, nullptr, music, true));
  // The mixer's stream reader is stricter than its whole-file one (it does not skip the padding byte of
  // an odd-sized chunk, for one), so the clip is still given its chance to load whole.
  Log::Info("Audio clip <color=cyan>" + _name + "</color> cannot stream (" + Mix_GetError() + "); decoding it whole");
  return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string _name, std::span<const unsigned char> _bytes) {
  std::string error;
  if (_bytes.empty() || _bytes.size() > static_cast<size_t>(INT32_MAX)) {
    error = "no data";
  } else if (AudioSystem::HasDevice()) {
    SDL_RWops* rw = SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size()));
    if (Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1)) {
      double frames = static_cast<double>(chunk->alen) / AudioSystem::BytesPerFrame();
      return std::shared_ptr<AudioClip>(
          new AudioClip(std::move(_name), frames / AudioSystem::Frequency(), chunk, nullptr, false));
    }
    error = Mix_GetError();
  } else if (auto length = SilentLength(_bytes, error)) {
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(_name), *length, nullptr, nullptr, false));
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
  std::string name = _name.empty() ? _path.stem().string() : std::move(_name);
  if (std::optional<double> length = FileLength(_path); length && *length >= STREAM_SECONDS)
    if (std::shared_ptr<AudioClip> streamed = Stream(_path, name, *length)) return streamed;
  IoResult<std::vector<uint8_t>> bytes = File::ReadAll(_path, MAX_FILE_BYTES);
  if (!bytes) {
    Log::Error("Audio clip file " + _path.string() + " cannot be read: " + bytes.Error().Message);
    return nullptr;
  }
  return FromBytes(std::move(name), bytes.Value());
}

}  // namespace engine
