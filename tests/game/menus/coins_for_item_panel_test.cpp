/*
 * Drives the coin unlock panel from opening to close and checks when the unlock reaches memory,
 * the save file and the caller. Unlock() makes a record whose OnComplete notes into seen what
 * holds at that moment, Open() hands it to the panel, and RunToClose() steps frames while it
 * watches the input block and the sparkles. The member frame is the shared clock: RunToClose()
 * advances it and OnComplete stores it. Later tests break one thing at a time: the save, the
 * panel's life, OnComplete, the template or the record.
 */
#include "game/menus/CoinsForItemPanel.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <stdexcept>

#include "../ui/DialogFixture.h"
#include "engine/render/ParticleSystem.h"
#include "game/menus/CoinComponents.h"
#include "game/menus/CoinsForItemPanelData.h"

using game::CoinsForItemPanelData;
using game::GameManager;
using game::GameSceneType;
using game::GameType;
using game::PanelManager;
using game::XMLData;

namespace {

// "Coins For Item" as a template lays it out: a dialog that stays hidden, and the coin with its sparkles
// whose first child is the coin picture.
constexpr const char* COINS_FOR_ITEM = R"(<Template><Object name="Coins For Item"><CanvasGroup/>
  <CoinsForItemPanel group="Coins For Item" background="Coins For Item/Backdrop" panelGroup="Coins For Item/Dialog"
                     coin="Coins For Item/Coin"/>
  <Object name="Backdrop"><CanvasGroup/><Image/></Object>
  <Object name="Dialog"><CanvasGroup/><Image/></Object>
  <Object name="Coin"><RectTransform anchoredPosition="0 -600" sizeDelta="128 128"/>
    <ParticleSystem count="8" playOnAwake="false"/>
    <Object name="Picture"><RectTransform sizeDelta="128 128"/><Image/></Object></Object>
</Object></Template>)";

// What a test saw of one unlock.
struct Seen {
  int CompletedAt = -1;             // frame OnComplete ran in, -1 when it did not
  bool SavedBeforeComplete = false;  // the file held the unlock when OnComplete ran
  int CountAtComplete = -1;          // panel stack size then
  bool PanelLiveAtComplete = false;
  int SparkledAt = -1;              // first frame the coin's sparkles played
};

class CoinsForItemPanelTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    game::RegisterCoinComponents();
    AddTemplate("Coins For Item", COINS_FOR_ITEM);
    AddTemplate("Bare Unlock", R"(<Template><Object name="Bare Unlock"><CanvasGroup/>
      <CoinsForItemPanel group="Bare Unlock"/></Object></Template>)");
    Boot();
  }

  std::shared_ptr<CoinsForItemPanelData> Unlock(int _cost, GameType _type, GameSceneType _scene, int _level) {
    auto record = std::make_shared<CoinsForItemPanelData>();
    record->EnableBackground = true;
    record->Cost = _cost;
    record->Type = _type;
    record->SceneType = _scene;
    record->Level = _level;
    record->Category = "Rochie";
    record->Index = 4;
    record->CoinDestination = {-250, 400, 0};
    // The lambda holds a raw pointer because the record owns the lambda: a shared_ptr to itself
    // would keep the record alive for good. It reads Level when it runs, by which time the panel
    // has put the lock-table index there.
    record->OnComplete = [this, record = record.get()] {
      seen.CompletedAt = frame;
      seen.SavedBeforeComplete = FileUnlocked(record->Level);
      seen.CountAtComplete = PanelManager::Count();
      seen.PanelLiveAtComplete = LiveName() == "Coins For Item";
    };
    return record;
  }
  // Runs frames until the panel stack is empty; false when it does not empty in _maxFrames. Keys and
  // clicks must stay blocked on every frame on the way: the opening's block, then the count's, with no
  // frame free between them.
  bool RunToClose(int _maxFrames = 400) {
    // The loop goes on from the current frame, so _maxFrames limits the frame number and is not a
    // count of frames to run: from frame 60, 340 remain. Frame 0 is exempt from the checks because
    // no frame has run since the opening.
    for (; frame < _maxFrames; ++frame) {
      if (frame > 0 && PanelManager::Count() == 0) return true;
      if (frame > 0) {
        EXPECT_TRUE(Blocked()) << "frame " << frame;
      }
      auto* sparkles = InLive<engine::ParticleSystem>("Coin");
      if (seen.SparkledAt < 0 && sparkles && sparkles->IsPlaying()) seen.SparkledAt = frame;
      Frames(1);
    }
    return PanelManager::Count() == 0;
  }
  // Whether the file on disk holds item 4 of "Rochie" under lock table _level.
  bool FileUnlocked(int _level) const {
    // Parses the file afresh instead of asking XMLData::IsUnlocked(), which would not tell a saved
    // unlock from one held in memory. A file that does not parse counts as not unlocked.
    auto parsed = XMLData::Parse(ReadFile(data / "data"));
    if (!parsed) return false;
    for (const auto& level : parsed.Value().Levels)
      if (level.Level == _level)
        for (const auto& category : level.Categories)
          if (category.Name == "Rochie")
            for (int index : category.Unlocks)
              if (index == 4) return true;
    return false;
  }
  // Whether the file on disk holds any unlock at all (an emptied list is no unlock).
  bool FileHasAnyUnlock() const {
    auto parsed = XMLData::Parse(ReadFile(data / "data"));
    // One caller expects false, and a broken file would give it that for the wrong reason, so a
    // failed parse fails the test itself.
    EXPECT_TRUE(parsed);
    if (!parsed) return false;
    for (const auto& level : parsed.Value().Levels)
      for (const auto& category : level.Categories)
        if (!category.Unlocks.empty()) return true;
    return false;
  }
  static bool Blocked() { return GameManager::BlockKeys && GameManager::ClicksBlocked(); }

  Seen seen;
  int frame = 0;
};

TEST_F(CoinsForItemPanelTest, TheUnlockIsSavedUnderTheLockTableIndexBeforeOnCompleteThenThePanelCloses) {
  struct Case {
    GameType Type;
    GameSceneType Scene;
    int SessionLevel;
    int Table;
  };
  // Looks in Dressup and Makeup uses the session level as its table, Events uses 0 there, and
  // Album uses 7 in both modes. So Events, Makeup, level 1 must land in table 0, and Looks, Album,
  // level 2 in table 7.
  for (Case c : {Case{GameType::Looks, GameSceneType::Dressup, 3, 3}, Case{GameType::Looks, GameSceneType::Makeup, 1, 1},
                 Case{GameType::Events, GameSceneType::Dressup, 4, 0}, Case{GameType::Events, GameSceneType::Makeup, 1, 0},
                 Case{GameType::Looks, GameSceneType::Album, 2, 7}, Case{GameType::Events, GameSceneType::Album, 5, 7}}) {
    SCOPED_TRACE(std::string(game::ToString(c.Type)) + " scene " + std::to_string(int(c.Scene)) + " level " +
                 std::to_string(c.SessionLevel));
    // Memory and file are both cleared because cases share tables: the two Events cases before
    // Album both write table 0, and a leftover from the first would let the second pass unearned.
    XMLData::Unload();
    std::filesystem::remove(data / "data");
    seen = {};
    frame = 0;
    EXPECT_EQ(XMLData::Coins(), INT_MAX);
    auto record = Unlock(100, c.Type, c.Scene, c.SessionLevel);
    auto opening = Open("Coins For Item", record);
    ASSERT_NE(Live(), nullptr);
    EXPECT_FALSE(Live()->BackgroundEnabled()) << "no dialog is shown";
    EXPECT_FALSE(Live()->Owner()->Find("Dialog")->ActiveSelf());
    EXPECT_EQ(record->Level, c.Table) << "the record carries the lock-table index";

    ASSERT_TRUE(RunToClose());
    // At 60 frames a second, 0.2 s is 12 frames and the 2 s count another 120, so OnComplete is
    // due near frame 132.
    EXPECT_NEAR(seen.SparkledAt, 12, 1) << "the coin sets off with its sparkles 0.2 s after opening";
    EXPECT_NEAR(seen.CompletedAt, 12 + 120, 3) << "0.2 s, then about 2 s of count";
    EXPECT_TRUE(seen.SavedBeforeComplete);
    EXPECT_EQ(seen.CountAtComplete, 1) << "OnComplete runs before the pop";
    EXPECT_TRUE(seen.PanelLiveAtComplete);
    EXPECT_TRUE(XMLData::IsUnlocked(c.Table, "Rochie", 4));
    // Catches an unlock filed under the session level: for Events at level 4, table 4 must stay
    // locked while table 0 opens. Where both numbers agree, this would contradict the check above.
    if (c.Table != c.SessionLevel) {
      EXPECT_FALSE(XMLData::IsUnlocked(c.SessionLevel, "Rochie", 4));
    }
    EXPECT_EQ(XMLData::Coins(), INT_MAX) << "the balance stays unlimited";
    // The coin reached the item's toggle and its picture shrank away (the panel is still fading out).
    ASSERT_NE(Live(), nullptr);
    // The stack is already empty but the panel object lives on while it fades, so the coin has to
    // be read before the Frames(20) below, after which Live() is null.
    engine::RectTransform* coin = Live()->Owner()->Find("Coin")->Transform();
    EXPECT_NEAR(coin->WorldPosition().x, -250, 0.5f);
    EXPECT_NEAR(coin->WorldPosition().y, 400, 0.5f);
    EXPECT_NEAR(Live()->Owner()->Find("Coin/Picture")->Transform()->LocalScale().x, 0, 1e-4);
    Frames(20);
    EXPECT_EQ(Live(), nullptr);
    EXPECT_FALSE(Blocked());
  }
}

TEST_F(CoinsForItemPanelTest, AFreeItemUnlocksAFifthOfASecondAfterOpeningWithoutCounting) {
  auto opening = Open("Coins For Item", Unlock(0, GameType::Looks, GameSceneType::Dressup, 2));
  ASSERT_TRUE(RunToClose());
  EXPECT_NEAR(seen.CompletedAt, 12, 1);
  EXPECT_TRUE(seen.SavedBeforeComplete);
  EXPECT_TRUE(XMLData::IsUnlocked(2, "Rochie", 4));
}

TEST_F(CoinsForItemPanelTest, AFailedSaveStillGivesTheItemAndTheNextSaveWritesTheWholeUnlock) {
  ASSERT_TRUE(XMLData::Save());
  auto record = Unlock(50, GameType::Looks, GameSceneType::Dressup, 2);
  auto opening = Open("Coins For Item", record);
  Frames(60);
  // Frames(60) doesn't touch the member, so it is set by hand to keep the clock right. The coin
  // set off at about frame 12, so the folder goes bad with the unlock under way.
  frame = 60;
  // The data folder turns into a path that cannot hold a file.
  std::ofstream(dir / "not a folder") << "x";
  game::DataSettings::SetDataFolder(dir / "not a folder" / "data");
  engine::LogCapture log;
  ASSERT_TRUE(RunToClose());
  EXPECT_NE(seen.CompletedAt, -1) << "the child paid: the item is given";
  EXPECT_TRUE(XMLData::IsUnlocked(2, "Rochie", 4)) << "unlocked in memory";
  EXPECT_TRUE(log.Contains("Item 4 of Rochie is unlocked for now: its unlock could not be saved yet"));
  Frames(20);
  EXPECT_FALSE(Blocked());
  // The next save that succeeds writes the unlock whole.
  game::DataSettings::SetDataFolder(data);
  // Nothing unlocks the item again, so finding it in the file shows that the failed save left the
  // unlock complete in memory.
  ASSERT_TRUE(XMLData::Save());
  EXPECT_TRUE(FileHasAnyUnlock());
}

TEST_F(CoinsForItemPanelTest, APanelDestroyedMidFlightLeavesNoUnlockForALaterSave) {
  struct Case {
    const char* What;
    int At;  // frame the panel dies in
  };
  // An undisturbed unlock starts its coin at frame 12 and completes near 132, so 6, 70 and 130
  // fall before the flight, inside the count and just before its end.
  for (Case c : {Case{"before the coin starts", 6}, Case{"while counting", 70}, Case{"on the count's last frames", 130}}) {
    SCOPED_TRACE(c.What);
    seen = {};
    auto opening = Open("Coins For Item", Unlock(100, GameType::Events, GameSceneType::Dressup, 3));
    Frames(c.At);
    ASSERT_EQ(LiveName(), "Coins For Item");
    ASSERT_EQ(seen.CompletedAt, -1);
    engine::GameObject::DestroyImmediate(Live()->Owner());
    // 300 frames go well beyond 132: a timer or tween that outlived the panel would have fired and
    // set CompletedAt by then.
    Frames(300);
    EXPECT_EQ(seen.CompletedAt, -1);
    EXPECT_FALSE(XMLData::IsUnlocked(0, "Rochie", 4));
    EXPECT_FALSE(Blocked()) << "its block went with it";
    // Save() writes what memory holds, so an unlock entered before its time would turn up in the
    // file.
    ASSERT_TRUE(XMLData::Save());
    EXPECT_FALSE(FileHasAnyUnlock());
  }
}

TEST_F(CoinsForItemPanelTest, AFailingOnCompleteIsLoggedAndThePanelStillCloses) {
  auto record = Unlock(10, GameType::Looks, GameSceneType::Makeup, 1);
  record->OnComplete = [] { throw std::runtime_error("picker gone"); };
  engine::LogCapture log;
  auto opening = Open("Coins For Item", record);
  ASSERT_TRUE(RunToClose());
  EXPECT_TRUE(log.Contains("OnComplete of a coin unlock failed: picker gone"));
  EXPECT_TRUE(XMLData::IsUnlocked(1, "Rochie", 4)) << "the unlock itself was saved";
  Frames(20);
  EXPECT_FALSE(Blocked());
}

TEST_F(CoinsForItemPanelTest, ATemplateWithoutItsCoinSaysSoAndStillUnlocks) {
  engine::LogCapture log;
  auto opening = Open("Bare Unlock", Unlock(100, GameType::Looks, GameSceneType::Dressup, 2));
  EXPECT_TRUE(log.Contains("CoinsForItemPanel has no coin (in "));
  // The 2 is the line of the CoinsForItemPanel element in the bare template, whose first line ends
  // after CanvasGroup.
  EXPECT_TRUE(log.Contains("/Bare Unlock.xml:2): the item unlocks without its flight"));
  ASSERT_TRUE(RunToClose());
  EXPECT_NEAR(seen.CompletedAt, 12 + 120, 3);
  EXPECT_TRUE(seen.SavedBeforeComplete);
}

TEST_F(CoinsForItemPanelTest, AWrongRecordIsLoggedAndNothingIsUnlocked) {
  engine::LogCapture log;
  ASSERT_NE(OpenAndSettle("Coins For Item"), nullptr) << "opened with a plain record";
  EXPECT_EQ(log.Count("CoinsForItemPanel requires CoinsForItemPanelData data"), 1);
  // More than twice the 132 frames an unlock takes, so one started by mistake would have closed
  // the panel.
  Frames(300);
  EXPECT_EQ(PanelManager::Count(), 1);
  EXPECT_TRUE(Live()->Owner()->Find("Dialog")->ActiveSelf()) << "as authored";
  EXPECT_FALSE(Blocked());
}

}  // namespace
