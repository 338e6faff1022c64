/*
 * Checks how the audio system opens and closes under three driver settings: one that does not
 * exist, SDL's own choice, and the dummy driver. The state is static, so each test closes what it
 * opened before the next one starts.
 */
#include "engine/audio/AudioSystem.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioFormat.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

using engine::AudioSystem;

TEST(AudioSystem, AMissingDeviceRunsSilentAndSaysSoInOneNotice) {
  audio_test::ScopedEnv driver("SDL_AUDIODRIVER", "nonexistent");
  engine::LogCapture log;
  EXPECT_FALSE(AudioSystem::Open());
  EXPECT_FALSE(AudioSystem::HasDevice());
  ASSERT_EQ(log.Lines().size(), 1u);
  // rfind with position 0 matches only at the start, so the rest of the notice is free to vary.
  EXPECT_EQ(log.Lines()[0].Text.rfind("no audio device: playing silent", 0), 0u) << log.Lines()[0].Text;
  EXPECT_EQ(log.Lines()[0].Level, engine::LogLevel::Info) << "no sound card is not an error";
  AudioSystem::Close();  // closing a system that never opened is harmless
}

// Whatever SDL picks by itself on a machine without a sound card (ALSA here), ALSA's own reports of its
// search stay off stderr, where the log goes.
TEST(AudioSystem, WithoutASoundCardAlsaSaysNothingOnStderr) {
  audio_test::ScopedEnv driver("SDL_AUDIODRIVER", nullptr);
  // The process id keeps test runs side by side from sharing a file.
  std::string captured = (std::filesystem::temp_directory_path() / ("dazzle-audio-stderr-" + std::to_string(::getpid()))).string();
  // Empties the buffer first, so earlier output does not land in the captured file.
  std::fflush(stderr);
  int saved = ::dup(2);
  int file = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Checked before stderr is redirected: a failure here returns with descriptor 2 untouched.
  ASSERT_GE(file, 0);
  ::dup2(file, 2);
  ::close(file);
  bool opened;
  {
    engine::LogCapture log;
    opened = AudioSystem::Open();
    // Flushed while descriptor 2 still points at the file; later, buffered text would go to the
    // real stderr and escape the check.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    if (!opened) {
      EXPECT_EQ(log.Count("no audio device: playing silent"), 1);
    }
  }
  AudioSystem::Close();
  std::ifstream in(captured);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(captured);
  // Skipping returns from the test, so it waits until the system is closed and the file removed.
  if (opened) GTEST_SKIP() << "this machine has an audio device";
  EXPECT_EQ(text.str().find("ALSA lib"), std::string::npos) << text.str();
}

TEST(AudioSystem, OpensTheDummyDriverAndReportsItsFormat) {
  audio_test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  ASSERT_TRUE(AudioSystem::Open());
  EXPECT_TRUE(AudioSystem::Open()) << "a second open is a no-op";
  EXPECT_TRUE(AudioSystem::HasDevice());
  EXPECT_EQ(AudioSystem::Frequency(), engine::AudioFormat::FREQUENCY) << "the rate the sounds are baked at";
  EXPECT_GT(AudioSystem::BytesPerFrame(), 0);
  EXPECT_EQ(AudioSystem::SlotCount(), AudioSystem::INITIAL_CHANNELS);
  // One Close is enough after two successful opens: they are not counted.
  AudioSystem::Close();
  EXPECT_FALSE(AudioSystem::HasDevice());
}
