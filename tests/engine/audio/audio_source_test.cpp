#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::Time;

namespace {

void SleepSeconds(double _seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(_seconds)); }

// Polls the real-time mixer until _done holds or the deadline passes; the dummy driver mixes on its
// own thread, so a fixed sleep alone would make these tests flaky on a loaded machine.
template <typename F>
bool WaitUntil(F _done, double _seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(_seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (_done()) return true;
    SleepSeconds(0.005);
  }
  return _done();
}

class AudioSourceWithDevice : public audio_test::AudioFixture {
 protected:
  std::shared_ptr<AudioClip> Tone(double _seconds) {
    return AudioClip::FromBytes("Tone", audio_test::MakeWav(48000, 1, static_cast<int>(48000 * _seconds)));
  }
};

class AudioSourceSilent : public audio_test::AudioFixture {
 protected:
  AudioSourceSilent() : AudioFixture("nonexistent") {}
};

}  // namespace

TEST_F(AudioSourceWithDevice, ThreeEffectsPlayTogetherAndEndAfterTheirLength) {
  ASSERT_TRUE(opened);
  auto clip = Tone(0.15);
  AudioSource a, b, c;
  for (AudioSource* s : {&a, &b, &c}) {
    s->SetClip(clip);
    s->Play();
  }
  EXPECT_TRUE(a.IsPlaying());
  EXPECT_TRUE(b.IsPlaying());
  EXPECT_TRUE(c.IsPlaying());
  EXPECT_EQ(AudioSystem::PlayingCount(), 3);
  EXPECT_TRUE(WaitUntil([&] { return !a.IsPlaying() && !b.IsPlaying() && !c.IsPlaying(); }, 2.0));
}

TEST_F(AudioSourceWithDevice, MoreEffectsThanChannelsGrowTheMixerInsteadOfDroppingOne) {
  auto clip = Tone(1.0);
  std::vector<AudioSource> sources(AudioSystem::INITIAL_CHANNELS + 5);
  for (auto& s : sources) {
    s.SetClip(clip);
    s.Play();
  }
  for (size_t i = 0; i < sources.size(); ++i) EXPECT_TRUE(sources[i].IsPlaying()) << "source " << i;
  EXPECT_GE(AudioSystem::SlotCount(), static_cast<int>(sources.size()));
  EXPECT_EQ(AudioSystem::PlayingCount(), static_cast<int>(sources.size()));
}

TEST_F(AudioSourceWithDevice, LoopingMusicIsStillPlayingAfterItsClipLength) {
  auto clip = Tone(0.1);
  AudioSource music, effect;
  music.SetClip(clip);
  music.SetLoop(true);
  effect.SetClip(clip);
  music.Play();
  effect.Play();
  ASSERT_TRUE(WaitUntil([&] { return !effect.IsPlaying(); }, 2.0)) << "the one-shot never ended";
  SleepSeconds(0.2);
  EXPECT_TRUE(music.IsPlaying());
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
}

TEST_F(AudioSourceWithDevice, AFinishedSourceDoesNotClaimTheChannelItsSuccessorUses) {
  auto shortClip = Tone(0.05);
  auto longClip = Tone(1.0);
  AudioSource first, second;
  first.SetClip(shortClip);
  first.Play();
  ASSERT_TRUE(WaitUntil([&] { return !first.IsPlaying(); }, 2.0));
  second.SetClip(longClip);
  second.Play();  // takes the freed channel
  EXPECT_FALSE(first.IsPlaying());
  first.Stop();  // must not halt the successor
  EXPECT_TRUE(second.IsPlaying());
}

TEST_F(AudioSourceWithDevice, ClearingOrChangingTheClipStops) {
  auto clip = Tone(1.0);
  AudioSource source;
  source.SetClip(clip);
  source.Play();
  source.SetClip(clip);  // the same clip again is no change
  EXPECT_TRUE(source.IsPlaying());
  source.SetClip(nullptr);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Clip(), nullptr);

  engine::LogCapture log;
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(log.Contains("without a clip"));
}

TEST_F(AudioSourceWithDevice, VolumeIsClampedAtTheSource) {
  struct Case {
    float In;
    float Out;
  } cases[] = {{1.5f, 1}, {-0.2f, 0}, {0.25f, 0.25f}, {1, 1}, {0, 0}, {NAN, 0}, {INFINITY, 1}};
  auto clip = Tone(1.0);
  AudioSource source;
  source.SetClip(clip);
  source.Play();
  for (const auto& c : cases) {
    source.SetVolume(c.In);
    EXPECT_EQ(source.Volume(), c.Out) << c.In;
  }
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceSilent, WithoutADeviceSourcesPlayOnTheUnscaledClock) {
  ASSERT_FALSE(opened);
  engine::LogCapture log;
  auto clip = AudioClip::FromBytes("Tone", audio_test::MakeWav(48000, 1, 24000));
  ASSERT_NE(clip, nullptr);
  AudioSource effect, music;
  effect.SetClip(clip);
  music.SetClip(clip);
  music.SetLoop(true);
  Time::SetFixedDelta(0.1f);
  Time::SetTimeScale(0);  // a paused game must not stretch a one-shot: the clock is unscaled
  effect.Play();
  music.Play();
  for (int frame = 1; frame <= 4; ++frame) {
    Time::Advance(0);
    EXPECT_TRUE(effect.IsPlaying()) << "frame " << frame;
  }
  Time::Advance(0);
  Time::Advance(0);
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_TRUE(music.IsPlaying());
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(log.Lines().size(), 0u) << "silent playing must not log per sound";
  Time::SetFixedDelta(0);
  Time::Reset();
}
