/*
 * Plays effects and music through AudioManager on generated silent WAV files and checks players,
 * durations and volumes. An effect takes a player from the pool, keeps it under the manager while
 * it sounds, then hands it back, so the child count of Pools shows how many players are idle.
 * Instantiate stops before the manager's first frame, for tests about start-up order; Boot goes on
 * to run that frame and one warm-up effect. Volumes come from the record in XMLData, which a test
 * must save before starting the manager.
 */
#include "game/core/AudioManager.h"

#include <gtest/gtest.h>

#include "../GameFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "game/assets/Pool.h"
#include "game/data/DataSettings.h"
#include "game/data/XMLData.h"

using engine::GameObject;

namespace {

// A mono 16-bit WAV of _seconds of silence.
std::string Wav(double _seconds, int _rate = 22050) {
  // Two bytes a sample: 0.5 s at 22050 Hz gives 11025 samples and 22050 bytes.
  uint32_t samples = uint32_t(_seconds * _rate), bytes = samples * 2;
  std::string w = "RIFF";
  // WAV numbers are little-endian, so the lowest byte is written first whatever the machine's own
  // order.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w += char((v >> (8 * i)) & 0xff); };
  auto u16 = [&](uint16_t v) { w += char(v & 0xff); w += char(v >> 8); };
  // The RIFF size leaves out its own 8-byte start: the header is 44 bytes, so 36 remain plus the
  // samples.
  u32(36 + bytes);
  w += "WAVEfmt ";
  // The format block: its length 16, PCM, one channel, sample rate, bytes a second, bytes a frame
  // and bits a sample. The last four must agree with the mono 16-bit data below.
  u32(16); u16(1); u16(1); u32(uint32_t(_rate)); u32(uint32_t(_rate * 2)); u16(2); u16(16);
  w += "data";
  u32(bytes);
  w += std::string(bytes, '\0');
  return w;
}

class AudioManagerTest : public GameFixture {
 protected:
  // Component types are registered before a scene or template that names them is read. The
  // settings record is unloaded after the folder changes, so one kept from an earlier test is not
  // used in place of this folder's.
  void SetUp() override {
    GameFixture::SetUp();
    engine::ComponentRegistry::Register<engine::AudioSource>("AudioSource");
    engine::ComponentRegistry::Register<game::Pool>("Pool");
    engine::ComponentRegistry::Register<game::AudioManager>("AudioManager");
    Write("Click.wav", Wav(0.5));
    Write("Pop.wav", Wav(0.25));
    Write("Music.wav", Wav(1.0));
    Write("Player.xml", "<Template><Object name=\"SFX Player\"><AudioSource/></Object></Template>");
    AddAsset("Click UI", "AudioClip", "Click.wav", "Audio");
    AddAsset("Pop", "AudioClip", "Pop.wav", "Audio");
    AddAsset("Music", "AudioClip", "Music.wav");
    AddAsset("SFX Player", "Template", "Player.xml");
    Start();
    data = dir / "data";
    std::filesystem::create_directories(data);
    game::DataSettings::SetDataFolder(data);
    game::XMLData::Unload();
    engine::AudioSystem::Open();
  }
  void TearDown() override {
    // The scene goes first, so its audio sources are destroyed while the audio system is still
    // open.
    engine::SceneManager::Shutdown();
    engine::AudioSystem::Close();
    game::XMLData::Unload();
    GameFixture::TearDown();
  }
  // The main scene's managers, awake, before their first frame.
  void Instantiate(float _soundMultiplier = 1) {
    std::string xml = R"(<Scene>
      <Object name="Audio Manager">
        <AudioManager musicSource="Audio Manager/Music" sfxRef="SFX Player" soundVolumeMultiplier=")" +
                      std::to_string(_soundMultiplier) + R"("/>
        <Object name="Music"><AudioSource clip="Music" loop="true"/></Object>
      </Object>
      <Object name="Pools"><Pool reference="SFX Player"/></Object>
    </Scene>)";
    engine::SceneDocument::Parse(xml, "main.xml")->InstantiateInto(engine::SceneManager::MainScene());
    // No scene controller runs here, so the work that instantiation registered is started by hand.
    // Index 0 is read unchecked: the scene must have registered at least one item.
    auto work = game::GameScene::OnAwakePoint()[0]();
    Finish(work);
  }
  game::AudioManager* Boot(float _soundMultiplier = 1) {
    Instantiate(_soundMultiplier);
    Frames(1);  // the manager's first frame
    // One effect first, so the player template is loaded and later spawns are immediate.
    auto warm = game::AudioManager::PlaySFX("Pop");
    Finish(warm);
    return game::AudioManager::Instance();
  }
  std::filesystem::path data;
};

TEST_F(AudioManagerTest, ThreeEffectsPlayOnThreePlayersAndTheFirstReturnedIsReused) {
  game::AudioManager* m = Boot();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(game::AudioManager::ClipCount(), 2u) << "only clips labelled Audio";
  auto a = game::AudioManager::PlaySFX("Click UI");
  auto b = game::AudioManager::PlaySFX("Pop");
  auto c = game::AudioManager::PlaySFX("Click UI");
  Frames(3);
  std::vector<engine::AudioSource*> playing;
  m->Owner()->GetComponentsInChildren(playing);
  int busy = 0;
  // The music source is also a child of the manager and is left out by its clip name.
  for (auto* s : playing) busy += s->IsPlaying() && s->Clip() && s->Clip()->Name() != "Music";
  EXPECT_EQ(busy, 3);
  Finish(b);  // 0.25 s + trail: back first
  EXPECT_FALSE(a.IsDone());
  // The warm-up player and two new ones were all taken by the three effects, so the only child
  // here is the one that b returned.
  ASSERT_EQ(engine::SceneManager::Find("Pools")->ChildCount(), 1);
  GameObject* firstBack = engine::SceneManager::Find("Pools")->GetChild(0);
  auto d = game::AudioManager::PlaySFX("Pop");
  Frames(2);
  EXPECT_EQ(firstBack->Parent(), m->Owner()) << "the player handed back first plays the next effect";
  Finish(a);
  Finish(c);
  Finish(d);
  EXPECT_EQ(engine::SceneManager::Find("Pools")->ChildCount(), 3) << "never more players than effects at once";
  EXPECT_TRUE(a.IsDone() && !a.IsFailed());
}

TEST_F(AudioManagerTest, EffectKeepsItsPlayerForTheScaledDuration) {
  Boot();
  engine::Time::SetTimeScale(0.5f);
  auto t = game::AudioManager::PlaySFX("Pop");
  int frames = 0;
  // The limit of 200 frames keeps a task that never ends from hanging the run.
  while (!t.IsDone() && frames < 200) { Frames(1); ++frames; }
  // The time scale is global and is put back before the check.
  engine::Time::SetTimeScale(1);
  // (0.25 + 0.1) s at half speed, in 1/60 s frames
  EXPECT_NEAR(frames, 42, 2);
}

TEST_F(AudioManagerTest, VolumesClampAndTheStartValueIsTheStoredOne) {
  game::XMLData::SetSoundVolume(0.4f);
  ASSERT_TRUE(game::XMLData::Save().Ok());
  Boot(0.5f);
  EXPECT_FLOAT_EQ(game::AudioManager::SoundVolumeForTests(), 0.4f) << "stored value as is, multiplier ignored at start";
  // Input is clamped to 0 to 1 before the multiplier of 0.5 applies: 1.5 becomes 1 and then 0.5,
  // -0.2 becomes 0, and 0.5 becomes 0.25.
  struct Case { float In, Out; } cases[] = {{1.5f, 0.5f}, {-0.2f, 0.f}, {0.5f, 0.25f}};
  for (auto c : cases) {
    game::AudioManager::SetSoundVolume(c.In);
    EXPECT_FLOAT_EQ(game::AudioManager::SoundVolumeForTests(), c.Out) << c.In;
  }
  // Set through the record rather than the manager, yet it must reach the playing source, clamped
  // from 3 to 1.
  game::XMLData::SetMusicVolume(3);
  auto* music = engine::SceneManager::Find("Audio Manager/Music")->GetComponent<engine::AudioSource>();
  EXPECT_FLOAT_EQ(music->Volume(), 1);
  EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioManagerTest, ASaveFileThatCannotBeReadLeavesTheNewRecordVolumes) {
  std::filesystem::create_directories(data / "data" / "inside");  // exists, but cannot be read
  engine::LogCapture log;
  Boot();
  EXPECT_FLOAT_EQ(game::AudioManager::SoundVolumeForTests(), 0.5f);
  auto* music = engine::SceneManager::Find("Audio Manager/Music")->GetComponent<engine::AudioSource>();
  EXPECT_FLOAT_EQ(music->Volume(), 0.5f);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(log.Count("could not be read"), 1);
}

TEST_F(AudioManagerTest, TheMusicStartsInTheFrameAfterTheManagersFirst) {
  // Boot would not do here: its warm-up effect runs further frames and passes the moment being
  // checked.
  Instantiate();
  auto* music = engine::SceneManager::Find("Audio Manager/Music")->GetComponent<engine::AudioSource>();
  Frames(1);
  EXPECT_FALSE(music->IsPlaying()) << "the first frame does not wait for the music";
  EXPECT_EQ(music->Clip(), nullptr) << "nor opens its file";
  Frames(1);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_FLOAT_EQ(music->Volume(), 0.5f) << "at the stored volume";
}

TEST_F(AudioManagerTest, AManagerDestroyedBeforeItsSecondFrameStartsNoMusic) {
  Instantiate();
  Frames(1);
  GameObject::DestroyImmediate(engine::SceneManager::Find("Audio Manager"));
  // The second frame is when the music would have started, as the test above shows.
  Frames(2);
  EXPECT_EQ(engine::AudioSystem::PlayingCount(), 0);
}

TEST_F(AudioManagerTest, UnknownEffectFailsAndHandsThePlayerBack) {
  Boot();
  auto t = game::AudioManager::PlaySFX("Trumpet");
  Finish(t);
  EXPECT_TRUE(t.IsFailed());
  // The pool held only the warm-up player. It was taken for the unknown effect, so a count of 1
  // means it came back and was not lost.
  EXPECT_EQ(engine::SceneManager::Find("Pools")->ChildCount(), 1);
}

}  // namespace
