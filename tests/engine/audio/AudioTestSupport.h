#pragma once
// Helpers shared by the audio tests: a synthesised WAV, a scoped environment variable and a fixture
// that opens the device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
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
