/*
 * Plays coin awards frame by frame on a booted game and checks the label, the panel stack, the
 * save file and the input block at each stage. A test opens a template with a record, steps frames
 * and compares what it sees with one timeline at 60 frames a second: 13 frames until the label has
 * landed, 120 for the count, then the save and a pause of 60. An award of zero leaves out the 120.
 * SetUp deletes the save file after boot, so the file's presence later means that the award wrote
 * it.
 */
#include "game/menus/CoinAwardPanel.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "../ui/DialogFixture.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "game/menus/CoinAwardPanelData.h"
#include "game/menus/CoinComponents.h"
#include "game/ui/MessagePanelData.h"

using game::CoinAwardPanelData;
using game::GameManager;
using game::PanelManager;
using game::XMLData;

namespace {

// "Coin Award" as a template lays it out: the amount label, a coin with sparkles that flies to a target
// beside the coin display, and the display itself.
constexpr const char* COIN_AWARD = R"(<Template><Object name="Coin Award"><CanvasGroup/>
  <CoinAwardPanel group="Coin Award" background="Coin Award/Backdrop" source="Coin Award/Amount"
                  coin="Coin Award/Coin" coinTarget="Coin Award/Coins/Coin Target" coinDisplay="Coin Award/Coins"/>
  <Object name="Backdrop"><CanvasGroup/><Image/></Object>
  <Object name="Amount"><RectTransform sizeDelta="300 100"/><Text text="authored"/></Object>
  <Object name="Coin"><RectTransform sizeDelta="128 128"/><ParticleSystem count="8" playOnAwake="false"/></Object>
  <Object name="Coins"><RectTransform anchoredPosition="300 800" sizeDelta="240 96"/>
    <Object name="Coin Target"><RectTransform anchoredPosition="-80 0"/></Object></Object>
</Object></Template>)";

class CoinAwardPanelTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    game::RegisterCoinComponents();
    AddTemplate("Coin Award", COIN_AWARD);
    AddTemplate("Message", R"(<Template><Object name="Message"><CanvasGroup/><MessagePanel group="Message"/>
      </Object></Template>)");
    // Names its group and nothing else, so the label, coin, target and display are all absent.
    AddTemplate("Bare Award", R"(<Template><Object name="Bare Award"><CanvasGroup/>
      <CoinAwardPanel group="Bare Award"/></Object></Template>)");
    AddTemplate("Loading", R"(<Template><Object name="Loading"><CanvasGroup/><FullscreenPanel group="Loading"/>
      </Object></Template>)");
    Write("Level Select.xml", "<Scene><Object name=\"Level Select\"><GameScene/></Object></Scene>");
    // Scenes are requested by address, so the award asks for "LS Looks" although the file has
    // another name.
    AddAsset("LS Looks", "Scene", "Level Select.xml");
    Boot();
    ASSERT_EQ(XMLData::Coins(), INT_MAX);  // loads the record, which writes the file
    ASSERT_TRUE(std::filesystem::remove(data / "data")) << "so that the award's own save shows";
  }

  // An empty _loadOnDone stands for an award that simply closes. The other fields are the same for
  // every test, so only the amount and the scene vary.
  static std::shared_ptr<CoinAwardPanelData> Award(int _amount, std::string _loadOnDone = "") {
    auto record = std::make_shared<CoinAwardPanelData>();
    record->EnableBackground = true;
    record->Amount = _amount;
    record->Position = {100, -200, 0};
    record->LoadOnDone = std::move(_loadOnDone);
    return record;
  }
  // True only while keys and clicks are both blocked; it turns false as soon as either is
  // released.
  static bool Blocked() { return GameManager::BlockKeys && GameManager::ClicksBlocked(); }
  bool Saved() const { return std::filesystem::exists(data / "data"); }
  // Gives null when no panel is live or the path is not found. A panel that is fading out still
  // counts as live, so its parts can be read after it has left the stack.
  static engine::RectTransform* At(const std::string& _path) {
    engine::GameObject* o = Live() ? Live()->Owner()->Find(_path) : nullptr;
    return o ? o->Transform() : nullptr;
  }
};

TEST_F(CoinAwardPanelTest, OneCoinCountsForAboutTwoSecondsThenSavesPausesAndCloses) {
  auto opening = Open("Coin Award", Award(1));
  EXPECT_EQ(TextAt("Amount"), "1");
  // 0.2 s is 12 frames at 60 a second, and one more starts the count, which makes 13.
  for (int i = 1; i <= 13; ++i) {  // the label's 0.2 s flight, and the frame its end starts the run
    Frames(1);
    ASSERT_TRUE(Blocked()) << "frame " << i << ": the opening's block, then the award's, with no gap";
  }
  engine::RectTransform* label = At("Amount");
  ASSERT_NE(label, nullptr);
  EXPECT_NEAR(label->LocalPosition().x, -80, 1e-3);
  EXPECT_NEAR(label->LocalPosition().y, 0, 1e-3);
  EXPECT_TRUE(InLive<engine::ParticleSystem>("Coin")->IsPlaying()) << "the coin sparkles as it flies";

  // The label shows 1 until the rolling sum reaches a coin, about 2 s on; keys and clicks stay blocked
  // on every frame from the start of the count to the exit.
  int frame = 13, zeroAt = -1, closedAt = -1;
  // The order inside the loop matters. The label is read before the save check, so the file has to
  // be there on the very frame that shows 0. The stack is checked before the block, because the
  // block need not hold on the frame the panel leaves. The limit of 400 ends the loop if the award
  // never closes.
  for (; frame < 400 && closedAt < 0; ++frame) {
    if (zeroAt < 0 && TextAt("Amount") == "0") zeroAt = frame;
    if (PanelManager::Count() == 0) {
      closedAt = frame;
      break;
    }
    ASSERT_TRUE(Blocked()) << "frame " << frame;
    ASSERT_EQ(Saved(), zeroAt >= 0) << "saved once the count ended, frame " << frame;
    Frames(1);
  }
  EXPECT_NEAR(zeroAt, 13 + 120, 2) << "about 2 s whatever the amount";
  // With zero reached near frame 133, the panel leaves the stack near frame 193.
  EXPECT_NEAR(closedAt, zeroAt + 60, 2) << "a 1 s pause after the save";
  // Still fading out: the end of the award hid the coin display, and the coin reached its target.
  ASSERT_NE(Live(), nullptr);
  EXPECT_FALSE(Live()->Owner()->Find("Coins")->ActiveSelf());
  engine::RectTransform* coin = At("Coin");
  engine::Vector2 target = At("Coins/Coin Target")->WorldPosition();
  // Compared in world space because the target is a child of "Coins" while the coin hangs directly
  // under the panel, so their local positions have different origins.
  EXPECT_NEAR(coin->WorldPosition().x, target.x, 0.5f);
  EXPECT_NEAR(coin->WorldPosition().y, target.y, 0.5f);
  EXPECT_NEAR(coin->LocalScale().x, 0.6f, 1e-4);
  EXPECT_NEAR(coin->LocalScale().y, 0.6f, 1e-4);
  EXPECT_EQ(XMLData::Coins(), INT_MAX) << "the balance stays unlimited";
  Frames(20);
  EXPECT_EQ(Live(), nullptr);
  EXPECT_FALSE(Blocked());
}

TEST_F(CoinAwardPanelTest, NothingAwardedSkipsTheCountAndGoesStraightToTheSaveAndThePause) {
  auto opening = Open("Coin Award", Award(0));
  EXPECT_EQ(TextAt("Amount"), "0");
  // Counts frames until the save file appears, then goes on with the same counter until the stack
  // is empty. The limit of 200 turns a missing save into a failed check instead of an endless
  // loop.
  int frame = 0;
  while (frame < 200 && !Saved()) Frames(1), ++frame;
  EXPECT_NEAR(frame, 13, 1) << "saved as soon as the label's flight ended";
  int savedAt = frame;
  while (frame < 200 && PanelManager::Count() > 0) Frames(1), ++frame;
  // About 13 + 60 = 73 frames in all, with no 120 for a count.
  EXPECT_NEAR(frame, savedAt + 60, 2);
  EXPECT_EQ(TextAt("Amount"), "0");
}

TEST_F(CoinAwardPanelTest, TheBackKeyDuringThePauseOfAnEmptyAwardClosesNothing) {
  // An award opened over a notice: the back key late in the pause would pop the award, whose own exit
  // a moment later would then pop the notice under it too.
  OpenAndSettle("Message", std::make_shared<game::MessagePanelData>());
  auto opening = Open("Coin Award", Award(0));
  // 75 frames in all. The 50 leave about 10 of the pause's 60, so the key arrives while the award
  // is still waiting to close.
  Frames(12 + 13 + 50);  // the notice's fade-out, the award's label flight, most of the pause
  ASSERT_EQ(LiveName(), "Coin Award");
  ASSERT_EQ(PanelManager::Count(), 2) << "the award has not ended yet";
  engine::Input::FeedBackKey();
  Frames(1);
  EXPECT_EQ(PanelManager::Count(), 2) << "the award is not interrupted";
  // Outlasts the 10 or so frames left of the pause. A count of 1 afterwards shows that there was a
  // single pop, where a second would have taken the notice too.
  Frames(60);
  EXPECT_EQ(PanelManager::Count(), 1);
  EXPECT_EQ(LiveName(), "Message") << "the award's own exit uncovers the notice";
}

TEST_F(CoinAwardPanelTest, AnAwardWithASceneToLoadLoadsItBehindTheLoadingPanel) {
  auto opening = Open("Coin Award", Award(30, "LS Looks"));
  // Even 30 coins need only the usual 193 frames or so before the scene change, so 600 leaves
  // ample room for the load.
  for (int i = 0; i < 600 && game::TransitionManager::CurrentSceneName() != "LS Looks"; ++i) Frames(1);
  EXPECT_EQ(game::TransitionManager::CurrentSceneName(), "LS Looks");
  Frames(60);
  EXPECT_EQ(PanelManager::Count(), 0) << "the loading panel took the award's place and then went";
  EXPECT_EQ(Live(), nullptr);
  EXPECT_TRUE(Saved());
  EXPECT_FALSE(Blocked());
}

TEST_F(CoinAwardPanelTest, AWrongRecordIsLoggedAndTheTemplateStaysAsAuthored) {
  engine::LogCapture log;
  ASSERT_NE(OpenAndSettle("Coin Award"), nullptr) << "opened with a plain record";
  EXPECT_EQ(log.Count("CoinAwardPanel requires CoinAwardPanelData data"), 1);
  // Longer than the 193 frames of a whole award, so a count, save or exit started by mistake would
  // have shown by now.
  Frames(300);
  EXPECT_EQ(TextAt("Amount"), "authored");
  EXPECT_EQ(PanelManager::Count(), 1);
  EXPECT_FALSE(Saved());
  EXPECT_FALSE(Blocked());
}

TEST_F(CoinAwardPanelTest, ATemplateWithoutItsPartsNamesThemAndStillAwards) {
  engine::LogCapture log;
  auto opening = Open("Bare Award", Award(40));
  EXPECT_TRUE(log.Contains("CoinAwardPanel has no source, coin, coinTarget, coinDisplay (in "));
  // The 2 is the line of the CoinAwardPanel element within the template's text.
  EXPECT_TRUE(log.Contains("/Bare Award.xml:2): the award plays without them"));
  int frame = 0;
  while (frame < 400 && PanelManager::Count() > 0) Frames(1), ++frame;
  EXPECT_NEAR(frame, 13 + 120 + 60, 3) << "the same timeline without a label or a coin";
  EXPECT_TRUE(Saved());
}

TEST_F(CoinAwardPanelTest, AnAwardWhosePanelDiesMidCountStopsThere) {
  auto opening = Open("Coin Award", Award(500));
  // 13 frames of flight leave 47 of the count's 120, so the panel dies well before the save.
  Frames(60);
  ASSERT_EQ(LiveName(), "Coin Award");
  engine::GameObject::DestroyImmediate(Live()->Owner());
  Frames(400);
  EXPECT_FALSE(Saved()) << "nothing after the count ran";
  // The entry stays on the stack because the award's own exit, which would have removed it, never
  // runs.
  EXPECT_EQ(PanelManager::Count(), 1) << "no pop for a panel that is gone";
  EXPECT_FALSE(Blocked()) << "its block went with it";
}

}  // namespace
