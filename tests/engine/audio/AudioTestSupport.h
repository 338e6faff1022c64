#pragma once
// Helpers shared by the audio tests: a synthesised WAV, a scoped environment variable and a fixture
// that opens the device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "tests/engine/core/CoreFixture.h"

namespace audio_test {

inline void PutLittle(std::vector<unsigned char>& _out, uint32_t _value, int _bytes) {
  for (int i = 0; i < _bytes; ++i) _out.push_back(static_cast<unsigned char>(_value >> (8 * i)));
}

// A 16-bit PCM WAV of a quiet sine, _frames frames long.
inline std::vector<unsigned char> MakeWav(int _rate, int _channels, int _frames) {
  uint32_t dataSize = static_cast<uint32_t>(_frames * _channels * 2);
  std::vector<unsigned char> wav;
  for (char c : std::string("RIFF")) wav.push_back(static_cast<unsigned char>(c));
  PutLittle(wav, 36 + dataSize, 4);
  for (char c : std::string("WAVEfmt ")) wav.push_back(static_cast<unsigned char>(c));
  PutLittle(wav, 16, 4);
  PutLittle(wav, 1, 2);  // PCM
  PutLittle(wav, static_cast<uint32_t>(_channels), 2);
  PutLittle(wav, static_cast<uint32_t>(_rate), 4);
  PutLittle(wav, static_cast<uint32_t>(_rate * _channels * 2), 4);
  PutLittle(wav, static_cast<uint32_t>(_channels * 2), 2);
  PutLittle(wav, 16, 2);
  for (char c : std::string("data")) wav.push_back(static_cast<unsigned char>(c));
  PutLittle(wav, dataSize, 4);
  for (int f = 0; f < _frames; ++f) {
    auto sample = static_cast<int16_t>(3000 * std::sin(f * 2 * M_PI * 440 / _rate));
    for (int c = 0; c < _channels; ++c) PutLittle(wav, static_cast<uint16_t>(sample), 2);
  }
  return wav;
}

// A silent WAV in the chunk layouts writers produce, for the readers of file headers.
struct WavLayout {
  uint16_t Format = 1;  // 1 PCM, 3 float
  int Rate = 8000;
  int Channels = 1;
  int Bits = 16;
  int Frames = 0;
  bool Extensible = false;     // the format named in the extensible layout's sub-format
  std::string Before;          // when set, the body of a "JUNK" chunk ahead of "fmt "
  std::string Between;         // when set, the body of a "LIST" chunk between "fmt " and "data"
  uint32_t ClaimedFrames = 0;  // when set, the frame count the data chunk's size claims
};

inline std::vector<unsigned char> MakeWav(const WavLayout& _w) {
  auto chunk = [](std::vector<unsigned char>& _out, const char* _id, const std::string& _body) {
    for (int i = 0; i < 4; ++i) _out.push_back(static_cast<unsigned char>(_id[i]));
    PutLittle(_out, static_cast<uint32_t>(_body.size()), 4);
    _out.insert(_out.end(), _body.begin(), _body.end());
    if (_body.size() % 2) _out.push_back(0);  // chunks are padded to an even size
  };
  int block = _w.Channels * _w.Bits / 8;
  std::vector<unsigned char> fmt;
  PutLittle(fmt, _w.Extensible ? 0xFFFE : _w.Format, 2);
  PutLittle(fmt, static_cast<uint32_t>(_w.Channels), 2);
  PutLittle(fmt, static_cast<uint32_t>(_w.Rate), 4);
  PutLittle(fmt, static_cast<uint32_t>(_w.Rate * block), 4);
  PutLittle(fmt, static_cast<uint32_t>(block), 2);
  PutLittle(fmt, static_cast<uint32_t>(_w.Bits), 2);
  if (_w.Extensible) {
    PutLittle(fmt, 22, 2);
    PutLittle(fmt, static_cast<uint32_t>(_w.Bits), 2);
    PutLittle(fmt, _w.Channels == 1 ? 0x4 : 0x3, 4);
    PutLittle(fmt, _w.Format, 2);  // the sub-format GUID begins with the format code
    const unsigned char GUID_TAIL[] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    fmt.insert(fmt.end(), std::begin(GUID_TAIL), std::end(GUID_TAIL));
  }
  std::vector<unsigned char> body;
  for (char c : std::string("WAVE")) body.push_back(static_cast<unsigned char>(c));
  if (!_w.Before.empty()) chunk(body, "JUNK", _w.Before);
  chunk(body, "fmt ", std::string(fmt.begin(), fmt.end()));
  if (!_w.Between.empty()) chunk(body, "LIST", _w.Between);
  uint32_t claimed = static_cast<uint32_t>(block) * (_w.ClaimedFrames ? _w.ClaimedFrames : static_cast<uint32_t>(_w.Frames));
  for (char c : std::string("data")) body.push_back(static_cast<unsigned char>(c));
  PutLittle(body, claimed, 4);
  body.resize(body.size() + static_cast<size_t>(_w.Frames) * static_cast<size_t>(block), 0);
  std::vector<unsigned char> wav;
  for (char c : std::string("RIFF")) wav.push_back(static_cast<unsigned char>(c));
  PutLittle(wav, static_cast<uint32_t>(body.size()), 4);
  wav.insert(wav.end(), body.begin(), body.end());
  return wav;
}

inline void WriteFile(const std::filesystem::path& _path, const std::vector<unsigned char>& _bytes) {
  std::ofstream(_path, std::ios::binary)
      .write(reinterpret_cast<const char*>(_bytes.data()), static_cast<std::streamsize>(_bytes.size()));
}

// Sets an environment variable (or, with a null value, unsets it) for the lifetime of the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* _name, const char* _value) : name(_name) {
    if (const char* old = std::getenv(_name)) previous = old;
    if (_value) setenv(_name, _value, 1);
    else unsetenv(_name);
  }
  ~ScopedEnv() {
    if (previous) setenv(name.c_str(), previous->c_str(), 1);
    else unsetenv(name.c_str());
  }

 private:
  std::string name;
  std::optional<std::string> previous;
};

// A fresh engine core with the audio system opened on _driver ("dummy" plays in real time with no
// hardware, "nonexistent" forces the silent fallback), closed again after the test.
class AudioFixture : public CoreFixture {
 protected:
  explicit AudioFixture(const char* _driver = "dummy") : driver("SDL_AUDIODRIVER", _driver) {}
  void SetUp() override {
    CoreFixture::SetUp();
    opened = engine::AudioSystem::Open();
  }
  void TearDown() override {
    engine::AudioSystem::Close();
    engine::AudioSource::SetClipResolver(nullptr);
    CoreFixture::TearDown();
  }

  ScopedEnv driver;
  bool opened = false;
};

}  // namespace audio_test
