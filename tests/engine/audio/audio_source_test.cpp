/*
 * Exercises the playing of sounds through AudioSource components, checking each source's own view
 * (IsPlaying) against the shared mixer state (AudioSystem::PlayingCount and SDL_mixer's music
 * calls). Most tests build a clip, hang a source on a fresh game object and play it at once. Later
 * ones author the source in scene XML and let it find its clip by address, first through a stub
 * resolver, then through the asset system. With a device, tones run in real time, so endings are
 * polled; without one, playing follows the frame clock, so frames are counted instead.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/async/TaskScheduler.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/engine/audio/AudioTestSupport.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::GameObject;
using engine::Time;

namespace {

void SleepSeconds(double _seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(_seconds)); }

// Polls the real-time mixer until _done holds or the deadline passes; the dummy driver mixes on its
// own thread, so a fixed sleep alone would make these tests flaky on a loaded machine.
template <typename F>
bool WaitUntil(F _done, double _seconds) {
  // The steady clock does not jump when the system time is adjusted, so the wait keeps its length.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(_seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (_done()) return true;
    SleepSeconds(0.005);
  }
  // One last look after the deadline: a condition that came true during the final sleep still
  // counts, and a wait of zero seconds still tests once.
  return _done();
}

// The frame count follows from the length: 0.1 s at 48 kHz is 4800 mono frames. The name matters
// only where a test tells clips apart.
std::shared_ptr<AudioClip> Tone(double _seconds, const char* _name = "Tone") {
  return AudioClip::FromBytes(_name, audio_test::MakeWav(48000, 1, static_cast<int>(48000 * _seconds)));
}

// A file clip long enough to stream (8 kHz mono silence, so the file stays small).
std::shared_ptr<AudioClip> StreamedClip(const std::filesystem::path& _dir, const std::string& _name) {
  // Two seconds beyond STREAM_SECONDS keep the clip clear of the limit. The file goes into the
  // directory the test passes in, so each name needs to be unique within a test.
  auto path = _dir / (_name + ".wav");
  audio_test::WriteFile(path, audio_test::MakeWav({.Frames = int(8000 * (AudioClip::STREAM_SECONDS + 2))}));
  return AudioClip::FromFile(path, _name);
}

// The game object's name is the one that log lines about the source begin with, as in "SFX cannot
// play". The pointer is borrowed from the object: destroying the object ends its use.
AudioSource* NewSource(const char* _name, std::shared_ptr<const AudioClip> _clip) {
  auto* source = GameObject::Create(_name)->AddComponent<AudioSource>();
  source->SetClip(std::move(_clip));
  return source;
}

class AudioSourceWithDevice : public audio_test::AudioFixture {};

// Names a driver that SDL does not have, so opening the device fails and the sources have to keep
// time without a mixer.
class AudioSourceSilent : public audio_test::AudioFixture {
 protected:
  AudioSourceSilent() : AudioFixture("nonexistent") {}
};

}  // namespace

TEST_F(AudioSourceWithDevice, ThreeEffectsPlayTogetherAndEndAfterTheirLength) {
  ASSERT_TRUE(opened);
  auto clip = Tone(0.15);
  // All three share one clip, so a clip must be able to sound on several channels at once.
  std::vector<AudioSource*> sources = {NewSource("SFX 1", clip), NewSource("SFX 2", clip), NewSource("SFX 3", clip)};
  for (auto* s : sources) s->Play();
  for (auto* s : sources) EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(AudioSystem::PlayingCount(), 3);
  // The limit of 2 s is far above the 0.15 s tone; it is reached only when a source never ends.
  EXPECT_TRUE(WaitUntil([&] { return AudioSystem::PlayingCount() == 0; }, 2.0));
  for (auto* s : sources) EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceWithDevice, MoreEffectsThanChannelsGrowTheMixerInsteadOfDroppingOne) {
  // The tone must outlast the whole loop and the checks: if the first effects ended before the
  // last were counted, the totals below would fall short.
  auto clip = Tone(1.0);
  std::vector<AudioSource*> sources;
  // Five sources more than the initial channels force the mixer to grow while the earlier ones are
  // still sounding.
  for (int i = 0; i < AudioSystem::INITIAL_CHANNELS + 5; ++i) {
    sources.push_back(NewSource("SFX", clip));
    sources.back()->Play();
  }
  for (size_t i = 0; i < sources.size(); ++i) EXPECT_TRUE(sources[i]->IsPlaying()) << "source " << i;
  EXPECT_GE(AudioSystem::SlotCount(), static_cast<int>(sources.size()));
  EXPECT_EQ(AudioSystem::PlayingCount(), static_cast<int>(sources.size()));
}

TEST_F(AudioSourceWithDevice, LoopingMusicIsStillPlayingAfterItsClipLength) {
  auto clip = Tone(0.1);
  AudioSource* music = NewSource("Music", clip);
  AudioSource* effect = NewSource("SFX", clip);
  music->SetLoop(true);
  music->Play();
  effect->Play();
  // The one-shot serves as a stopwatch: it plays the same clip, so once it has ended the music has
  // passed the clip's length too. The extra 0.2 s covers two more rounds of 0.1 s.
  ASSERT_TRUE(WaitUntil([&] { return !effect->IsPlaying(); }, 2.0)) << "the one-shot never ended";
  SleepSeconds(0.2);
  EXPECT_TRUE(music->IsPlaying());
  music->Stop();
  EXPECT_FALSE(music->IsPlaying());
}

TEST_F(AudioSourceWithDevice, StreamedMusicPlaysAlongsideEffects) {
  AudioSource* music = NewSource("Music", StreamedClip(dir, "Music"));
  // Guards the rest of the test: a clip that was decoded whole would play on an ordinary channel,
  // and the music stream calls below would prove nothing.
  ASSERT_TRUE(music->Clip() && music->Clip()->Streams());
  AudioSource* effect = NewSource("SFX", Tone(0.1));
  music->SetLoop(true);
  music->Play();
  effect->Play();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(effect->IsPlaying());
  EXPECT_EQ(AudioSystem::PlayingCount(), 2);
  ASSERT_TRUE(WaitUntil([&] { return !effect->IsPlaying(); }, 2.0)) << "the one-shot never ended";
  EXPECT_TRUE(music->IsPlaying());
  music->SetVolume(0.5f);
  // Passing -1 reads the music volume without changing it. Half of MIX_MAX_VOLUME (128) is 64.
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  music->Stop();
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// There is one music stream: the source that lost it reads as stopped and no longer steers it.
TEST_F(AudioSourceWithDevice, ASecondStreamTakesTheMusicStreamAndTheFirstNoLongerSteersIt) {
  AudioSource* first = NewSource("First", StreamedClip(dir, "First"));
  AudioSource* second = NewSource("Second", StreamedClip(dir, "Second"));
  first->Play();
  // Set before Play on purpose: the volume has to be applied when the stream starts, not only when
  // it changes during playing.
  second->SetVolume(0.25f);
  second->Play();
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_EQ(AudioSystem::PlayingCount(), 1);
  first->SetVolume(1);
  // Still 32, a quarter of 128: the volume of 1 given to the first source must not reach the
  // stream that the second now holds.
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
  first->Stop();
  EXPECT_TRUE(second->IsPlaying());
  AudioSource* effect = NewSource("SFX", Tone(1.0));
  effect->Play();
  EXPECT_EQ(AudioSystem::PlayingCount(), 2) << "an effect never lands on the music's slot";
}

TEST_F(AudioSourceWithDevice, AnEffectOnTheSlotOfAnEndedStreamSurvivesTheNextStream) {
  AudioSource* first = NewSource("First", StreamedClip(dir, "First"));
  AudioSource* second = NewSource("Second", StreamedClip(dir, "Second"));
  AudioSource* effect = NewSource("SFX", Tone(1.0));
  first->Play();
  // Halting through SDL_mixer goes around the source, so the source has to notice by itself that
  // its stream is over.
  Mix_HaltMusic();  // the stream ends as it would at the end of its file
  ASSERT_FALSE(first->IsPlaying());
  effect->Play();  // takes the free slot
  second->Play();
  EXPECT_TRUE(effect->IsPlaying());
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_EQ(AudioSystem::PlayingCount(), 2);
}

// A source that remembers only its channel number would take the next sound on that channel for
// its own. The short tone ends and frees the channel, then the second source starts while the
// first still exists.
TEST_F(AudioSourceWithDevice, AFinishedSourceDoesNotClaimTheChannelItsSuccessorUses) {
  AudioSource* first = NewSource("First", Tone(0.05));
  AudioSource* second = NewSource("Second", Tone(1.0));
  first->Play();
  ASSERT_TRUE(WaitUntil([&] { return !first->IsPlaying(); }, 2.0));
  second->Play();  // takes the freed channel
  EXPECT_FALSE(first->IsPlaying());
  first->Stop();  // must not halt the successor
  EXPECT_TRUE(second->IsPlaying());
}

TEST_F(AudioSourceWithDevice, ClearingOrChangingTheClipStops) {
  auto clip = Tone(1.0);
  AudioSource* source = NewSource("SFX", clip);
  source->Play();
  source->SetClip(clip);  // the same clip again is no change
  EXPECT_TRUE(source->IsPlaying());
  // Another clip object stops the playing, and the new clip does not start by itself: Play has to
  // be called again.
  source->SetClip(Tone(1.0, "Other"));
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  source->SetClip(nullptr);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->Clip(), nullptr);

  engine::LogCapture log;
  // Playing without a clip is refused with a log line that names the object, and the source stays
  // stopped.
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(log.Contains("SFX cannot play: it has no clip"));
}

TEST_F(AudioSourceWithDevice, DisablingOrDestroyingTheSourceStopsIt) {
  auto clip = Tone(1.0);
  AudioSource* disabled = NewSource("Disabled", clip);
  AudioSource* deactivated = NewSource("Deactivated", clip);
  AudioSource* destroyed = NewSource("Destroyed", clip);
  // One source for each way out: the component disabled, its object deactivated, its object
  // destroyed.
  for (auto* s : {disabled, deactivated, destroyed}) s->Play();
  ASSERT_EQ(AudioSystem::PlayingCount(), 3);
  disabled->SetEnabled(false);
  deactivated->Owner()->SetActive(false);
  GameObject::DestroyImmediate(destroyed->Owner());
  EXPECT_FALSE(disabled->IsPlaying());
  EXPECT_FALSE(deactivated->IsPlaying());
  // The destroyed source can no longer be asked, so the mixer's count of zero is what shows that
  // it stopped as well.
  EXPECT_EQ(AudioSystem::PlayingCount(), 0);
}

TEST_F(AudioSourceWithDevice, VolumeIsClampedAtTheSource) {
  struct Case {
    float In;
    float Out;
  } cases[] = {{1.5f, 1}, {-0.2f, 0}, {0.25f, 0.25f}, {1, 1}, {0, 0}, {NAN, 0}, {INFINITY, 1}};
  AudioSource* source = NewSource("SFX", Tone(1.0));
  source->Play();
  for (const auto& c : cases) {
    source->SetVolume(c.In);
    EXPECT_EQ(source->Volume(), c.Out) << c.In;
  }
  // The list passes through volume 0 several times: silence is not a stop.
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceWithDevice, AuthoredSourceResolvesItsClipByAddressWhenItPlays) {
  engine::ComponentRegistry::Register<AudioSource>("AudioSource");
  auto music = Tone(0.1, "Music Loop");
  std::vector<std::string> asked;
  // Records each address it is asked for, so the test can see when and how often sources look up
  // their clips. An unknown address gives null.
  AudioSource::SetClipResolver([&](const std::string& _address) -> std::shared_ptr<const AudioClip> {
    asked.push_back(_address);
    return _address == "Music Loop" ? music : nullptr;
  });
  AddScene("Sound", R"(<Scene>
    <Object name="Music"><AudioSource clip="Music Loop" volume="1.7" loop="true"/></Object>
    <Object name="Broken"><AudioSource clip="Not Loaded" volume="-3"/></Object>
  </Scene>)");
  auto op = engine::SceneManager::LoadSceneAsync("Sound");
  Frames(1);
  ASSERT_TRUE(op->IsDone && !op->Failed) << op->Error;
  auto* source = op->Result->Find("Music")->GetComponent<AudioSource>();
  auto* broken = op->Result->Find("Broken")->GetComponent<AudioSource>();
  ASSERT_TRUE(source && broken);
  EXPECT_EQ(source->Volume(), 1) << "authored volumes are clamped too";
  EXPECT_EQ(broken->Volume(), 0);
  EXPECT_TRUE(source->Loop());

  source->Play();
  EXPECT_EQ(source->Clip(), music);
  EXPECT_TRUE(source->IsPlaying());
  engine::LogCapture log;
  broken->Play();
  EXPECT_FALSE(broken->IsPlaying());
  EXPECT_TRUE(log.Contains("Broken cannot play: its clip Not Loaded is not loaded"));
  // One lookup for each source, in the order they were played: loading the scene asked for
  // nothing, and reading Clip() afterwards did not ask again.
  EXPECT_EQ(asked, (std::vector<std::string>{"Music Loop", "Not Loaded"}));
}

TEST_F(AudioSourceSilent, WithoutADeviceSourcesPlayOnTheUnscaledClock) {
  ASSERT_FALSE(opened);
  engine::LogCapture log;
  // 24000 frames at 48 kHz last 0.5 s, which is five frames of the 0.1 s step set below.
  auto clip = AudioClip::FromBytes("Tone", audio_test::MakeWav(48000, 1, 24000));
  ASSERT_NE(clip, nullptr);
  AudioSource* effect = NewSource("SFX", clip);
  AudioSource* music = NewSource("Music", clip);
  music->SetLoop(true);
  Time::SetFixedDelta(0.1f);
  Time::SetTimeScale(0);  // a paused game must not stretch a one-shot: the clock is unscaled
  effect->Play();
  music->Play();
  // After four frames 0.4 s have passed and the effect still plays; two more make 0.6 s, past its
  // end. The fifth frame falls right on 0.5 s, where rounding could decide, so it is not checked.
  for (int frame = 1; frame <= 4; ++frame) {
    Frames(1);
    EXPECT_TRUE(effect->IsPlaying()) << "frame " << frame;
  }
  Frames(2);
  EXPECT_FALSE(effect->IsPlaying());
  EXPECT_TRUE(music->IsPlaying());
  music->Stop();
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_EQ(log.Lines().size(), 0u) << "silent playing must not log per sound";
}

namespace {

// The music source as the main scene authors it, its clip found through the real asset system.
class AudioSourceWithAssets : public audio_test::AudioFixture {
 protected:
  // The base comes first because it provides the directory. The three files are written by
  // temporary streams, which close at the end of their statements, so they are complete on disk
  // before Assets::Init gets the folder.
  void SetUp() override {
    AudioFixture::SetUp();
    engine::TaskScheduler::Reset();
    engine::Engine::InstallSystems();
    engine::ComponentRegistry::Register<AudioSource>("AudioSource");
    auto content = dir / "content";
    std::filesystem::create_directories(content);
    auto wav = audio_test::MakeWav(48000, 2, 4800);
    std::ofstream(content / "music.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    std::ofstream(content / "Main.xml") << R"(<Scene>
      <Object name="Music"><AudioSource clip="Music Loop" loop="true" volume="0.5"/></Object>
    </Scene>)";
    std::ofstream(content / "catalogue.xml") << R"(<Catalogue>
      <Asset address="Music Loop" type="AudioClip" file="music.wav" labels="Audio"/>
      <Asset address="Sound" type="Scene" file="Main.xml"/>
    </Catalogue>)";
    engine::Assets::Init(content.string());
  }
  // Undone in reverse: the assets shut down while the task scheduler and the base fixture are
  // still in place.
  void TearDown() override {
    engine::Assets::Shutdown();
    engine::TaskScheduler::Reset();
    AudioFixture::TearDown();
  }
};

}  // namespace

TEST_F(AudioSourceWithAssets, AuthoredClipIsFetchedFromTheAssetSystemOnFirstPlay) {
  auto op = engine::SceneManager::LoadSceneAsync("Sound");
  Frames(1);
  ASSERT_TRUE(op->IsDone && !op->Failed) << op->Error;
  auto* music = op->Result->Find("Music")->GetComponent<AudioSource>();
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(engine::Assets::IsLoaded("Music Loop")) << "nothing is decoded before the source plays";
  // No frame runs between Play and the next check, so the clip has to be loaded within the call
  // itself.
  music->Play();
  ASSERT_NE(music->Clip(), nullptr);
  EXPECT_EQ(music->Clip()->Name(), "Music Loop") << "clips loaded by the asset system are named by their address";
  // 4800 stereo frames at 48 kHz are 0.1 s; a frame counts once however many channels it has.
  EXPECT_NEAR(music->Clip()->Length(), 0.1, 0.002);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(music->Volume(), 0.5f);
}
