#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

using engine::AudioSystem;

TEST(AudioSystem, AMissingDeviceRunsSilentAndSaysSoOnce) {
  audio_test::ScopedEnv driver("SDL_AUDIODRIVER", "nonexistent");
  engine::LogCapture log;
  EXPECT_FALSE(AudioSystem::Open());
  EXPECT_FALSE(AudioSystem::HasDevice());
  EXPECT_EQ(log.Count("runs silent"), 1);
  AudioSystem::Close();  // closing a system that never opened is harmless
}

TEST(AudioSystem, OpensTheDummyDriverAndReportsItsFormat) {
  audio_test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  ASSERT_TRUE(AudioSystem::Open());
  EXPECT_TRUE(AudioSystem::Open()) << "a second open is a no-op";
  EXPECT_TRUE(AudioSystem::HasDevice());
  EXPECT_GT(AudioSystem::Frequency(), 0);
  EXPECT_GT(AudioSystem::BytesPerFrame(), 0);
  EXPECT_EQ(AudioSystem::SlotCount(), AudioSystem::INITIAL_CHANNELS);
  AudioSystem::Close();
  EXPECT_FALSE(AudioSystem::HasDevice());
}
