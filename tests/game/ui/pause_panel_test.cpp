/*
 * Drives a pause panel built from a cut-down template and checks its volume sliders, its withdraw
 * button and its link to the developer's page. Each test opens the panel through the fixture, acts
 * on its live controls, steps frames and pops it again, because some effects show only after
 * closing. XMLData is the state shared by panel and tests: a slider step reaches its setters at
 * once, while the file on disk is compared before and after the pop.
 */
#include "game/ui/PausePanel.h"

#include <gtest/gtest.h>

#include "PrivacyFixture.h"
#include "engine/ui/Slider.h"
#include "game/ui/ShrinkButton.h"

using game::PanelManager;
using game::XMLData;

namespace {

constexpr const char* DEVELOPER = "https://play.example/store/apps/dev?id=dazzle";

class PausePanelTest : public PrivacyFixture {
 protected:
  void SetUp() override {
    PrivacyFixture::SetUp();
    AddTemplate("Pause", std::string(R"(<Template><Object name="Pause"><CanvasGroup/>
      <PausePanel group="Pause" background="Pause/Backdrop" soundSlider="Pause/Card/Sound Slider"
                  musicSlider="Pause/Card/Music Slider" withdrawButton="Pause/Card/Withdraw Button"
                  moreApps="Pause/Card/More Apps" developerAddress=")") + DEVELOPER + R"("/>
      <Object name="Backdrop"><CanvasGroup/><Image/></Object>
      <Object name="Card">
        <Object name="Sound Slider"><Image/><Slider/></Object>
        <Object name="Music Slider"><Image/><Slider/></Object>
        <Object name="Withdraw Button"><Image/><ShrinkButton hasPanel="true" panelName="Withdraw"/>
          <Object name="Text"><Text text="Withdraw consent" color="#6B3A7BFF"/></Object></Object>
        <Object name="More Apps"><Image/><ShrinkButton/></Object>
      </Object></Object></Template>)");
    Boot();
    // The two volumes differ so that a slider wired to the wrong one shows up, and they are saved
    // so that a file exists to compare with before the panel opens.
    XMLData::SetSoundVolume(0.25f);
    XMLData::SetMusicVolume(0.75f);
    EXPECT_TRUE(XMLData::Save());
    // The listeners are attached after the starting volumes are set, so those two calls leave no
    // entries and a test begins with empty lists.
    XMLData::OnSoundVolumeSet = [this](float _v) { heardSound.push_back(_v); };
    XMLData::OnMusicVolumeSet = [this](float _v) { heardMusic.push_back(_v); };
  }
  engine::Slider* SliderNamed(const char* _name) { return InLive<engine::Slider>(std::string("Card/") + _name); }
  game::ShrinkButton* Withdraw() { return InLive<game::ShrinkButton>("Card/Withdraw Button"); }
  std::string SavedFile() { return ReadFile(data / XMLData::FILE_NAME); }
  std::vector<float> heardSound, heardMusic;
};

TEST_F(PausePanelTest, SlidersShowTheSavedVolumesAndChangeTheSoundAtOnceButTheFileOnlyOnClose) {
  std::string before = SavedFile();
  ASSERT_FALSE(before.empty());
  OpenAndSettle("Pause");
  EXPECT_FLOAT_EQ(SliderNamed("Sound Slider")->Value(), 0.25f);
  EXPECT_FLOAT_EQ(SliderNamed("Music Slider")->Value(), 0.75f);
  EXPECT_TRUE(heardSound.empty() && heardMusic.empty()) << "opening writes nothing";

  // Two steps on one slider show that each is passed on, not just the last.
  SliderNamed("Sound Slider")->SetValue(0.5f);
  SliderNamed("Sound Slider")->SetValue(0.6f);
  SliderNamed("Music Slider")->SetValue(0.1f);
  EXPECT_EQ(heardSound, (std::vector<float>{0.5f, 0.6f})) << "every step reaches the audio at once";
  EXPECT_EQ(heardMusic, (std::vector<float>{0.1f}));
  EXPECT_FLOAT_EQ(XMLData::SoundVolume(), 0.6f);
  Frames(10);
  EXPECT_EQ(SavedFile(), before) << "not saved while the panel is open";

  // Closing is what saves. The pop runs over several frames, so the file is compared only once the
  // pop reports that it is done.
  auto pop = PanelManager::PopPanel();
  Frames(30);
  ASSERT_TRUE(pop.IsDone());
  EXPECT_NE(SavedFile(), before);
  // Dropping the values held in memory makes the next reads come from the file, so 0.6 and 0.1
  // prove what was written.
  XMLData::Unload();
  EXPECT_FLOAT_EQ(XMLData::SoundVolume(), 0.6f);
  EXPECT_FLOAT_EQ(XMLData::MusicVolume(), 0.1f);
}

TEST_F(PausePanelTest, WithdrawButtonFollowsConsentWhileOpenAndLetsGoOnClose) {
  for (bool consent : {true, false}) {
    SCOPED_TRACE(consent ? "consent given" : "consent withdrawn");
    XMLData::SetAdConsent(consent);
    OpenAndSettle("Pause");
    EXPECT_EQ(Withdraw()->Interactable(), consent) << "as the panel opens";
    // The change is made while the panel is open and then undone, so each round covers both
    // directions: with consent given the button goes on, off, on.
    XMLData::SetAdConsent(!consent);
    EXPECT_EQ(Withdraw()->Interactable(), !consent) << "a change while open";
    XMLData::SetAdConsent(consent);
    EXPECT_EQ(Withdraw()->Interactable(), consent);
    auto pop = PanelManager::PopPanel();
    Frames(30);
    EXPECT_FALSE(XMLData::OnAdConsentChanged.HasSubscribers()) << "no handler outlives the panel";
  }
}

TEST_F(PausePanelTest, MoreAppsOpensTheDevelopersPageOnlyPastTheGrownUpsCheckAndThePanelStays) {
  for (bool right : {false, true}) {
    SCOPED_TRACE(right ? "right answer" : "wrong answer");
    // The list gathers addresses over both rounds, so it is emptied before each one.
    opened.clear();
    OpenAndSettle("Pause");
    InLive<game::ShrinkButton>("Card/More Apps")->Press();
    Frames(30);
    ASSERT_EQ(LiveName(), "For Grown-Ups");
    EXPECT_TRUE(opened.empty()) << "nothing leaves the game before the check is answered";
    TapDigits(right ? AskedDigits() : WrongDigits(AskedDigits()));
    Frames(30);
    EXPECT_EQ(opened, right ? std::vector<std::string>{DEVELOPER} : std::vector<std::string>{});
    // Either answer takes the check away and uncovers the pause panel, which leaves one panel;
    // only the right answer adds an address.
    EXPECT_EQ(PanelManager::Count(), 1);
    EXPECT_EQ(LiveName(), "Pause");
    auto pop = PanelManager::PopPanel();
    Frames(30);
  }
}

}  // namespace
