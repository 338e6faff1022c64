/*
 * Drives the player's save record through XMLData's static calls and checks both what the getters
 * answer and the exact text that lands in the file named data. The record is shared static state:
 * the first getter loads the file, or creates it when there is none, and later calls work on the
 * copy in memory. Save writes that copy out, and Unload drops it so that the next getter reads the
 * file again. A test that plants its own file must therefore write it before the first getter, or
 * call Unload first.
 */
#include "game/data/XMLData.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/io/Gzip.h"
#include "tests/game/data/DataFixture.h"

using namespace game;
using game::testing::DataFixture;

namespace {

// The exact bytes of a new record, so attribute order, the two-space indentation and the final
// newline all count. A new field or a changed default has to be entered here in its written
// position. DateTime::MinValue appears as 01/01/0001 00:00:00, and Coins holds 1000 although
// Coins() answers INT_MAX.
const char* const DEFAULT_DOCUMENT =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<XMLData Music=\"0.5\" Sound=\"0.5\" AdConsent=\"true\" Birthday=\"01/01/0001 00:00:00\" OpenedRate=\"false\" "
    "AutoRate=\"63\" Coins=\"1000\" LastLooksUnlocked=\"1\" LastEventsUnlocked=\"1\" "
    "LastReward=\"01/01/0001 00:00:00\" CoinRewardsToday=\"0\" LastWheelSpin=\"01/01/0001 00:00:00\" "
    "LastWheelSpinUnlocked=\"01/01/0001 00:00:00\" SpinRewardsUnlocked=\"0\" LSLooksTutorial=\"false\" "
    "LSEventsTutorial=\"false\">\n"
    "  <Levels />\n"
    "</XMLData>\n";

class XMLDataTest : public DataFixture {
 protected:
  std::string DataFile() const { return Read(folder / "data"); }
  // The <Levels> element of the saved file, whitespace between tags removed.
  std::string SavedLevels() {
    // Calling this helper saves as a side effect, so the text reflects the record in memory at
    // this moment.
    EXPECT_TRUE(XMLData::Save());
    std::string text = DataFile(), out;
    size_t from = text.find("<Levels"), to = text.find("</XMLData>");
    // Spaces go only when the last character kept is a closing bracket, which removes indentation.
    // The space in a tag such as Level Level="2" stays, because a letter comes before it. Newlines
    // are not kept, so a whole run of indentation still sees the bracket.
    for (size_t i = from; i < to; ++i)
      if (text[i] != '\n' && !(text[i] == ' ' && (out.empty() || out.back() == '>'))) out += text[i];
    return out;
  }
};

}  // namespace

TEST_F(XMLDataTest, FirstReadCreatesTheDefaultDocument) {
  EXPECT_FALSE(std::filesystem::exists(folder / "data"));
  // This getter comes before the file comparison because it is the read that creates the file.
  EXPECT_EQ(XMLData::MusicVolume(), 0.5f);
  EXPECT_EQ(DataFile(), DEFAULT_DOCUMENT);
  EXPECT_EQ(XMLData::SoundVolume(), 0.5f);
  EXPECT_TRUE(XMLData::AdConsent());
  EXPECT_EQ(XMLData::Birthday(), DateTime::MinValue());
  EXPECT_EQ(XMLData::AutoRate(), 63);
  EXPECT_EQ(XMLData::LastLooksUnlocked(), 1);
  EXPECT_EQ(XMLData::LastEventsUnlocked(), 1);
  EXPECT_EQ(XMLData::LastWheelSpin(), DateTime::MinValue());
  EXPECT_FALSE(XMLData::LSLooksTutorial());
  EXPECT_FALSE(XMLData::OpenedRate());
}

TEST_F(XMLDataTest, EveryFieldSurvivesSaveAndLoad) {
  XMLData::SetMusicVolume(0.25f);
  XMLData::SetSoundVolume(0.8f);
  XMLData::SetAdConsent(false);
  XMLData::SetBirthday(*DateTime::FromParts(2010, 2, 3));
  XMLData::SetOpenedRate(true);
  XMLData::SetAutoRate(5);
  XMLData::SetLastLooksUnlocked(4);
  XMLData::SetLastEventsUnlocked(6);
  XMLData::SetLastReward(now);
  XMLData::SetCoinRewardsToday(3);
  XMLData::SetLastWheelSpin(*DateTime::FromParts(2024, 6, 14, 23, 59, 58));
  XMLData::SetLastWheelSpinUnlocked(now);
  XMLData::SetSpinRewardsUnlocked(2);
  XMLData::SetLSLooksTutorial(true);
  XMLData::SetLSEventsTutorial(true);
  XMLData::SetLockStatus(7, "Stickere", 12, false);
  ASSERT_TRUE(XMLData::Save());
  std::string saved = DataFile();
  XMLData::Unload();

  EXPECT_EQ(XMLData::MusicVolume(), 0.25f);
  // 0.8f has no exact binary form, so exact equality requires the saved text to carry enough
  // digits to restore the same float.
  EXPECT_EQ(XMLData::SoundVolume(), 0.8f);
  EXPECT_FALSE(XMLData::AdConsent());
  EXPECT_EQ(XMLData::Birthday(), *DateTime::FromParts(2010, 2, 3));
  EXPECT_TRUE(XMLData::OpenedRate());
  EXPECT_EQ(XMLData::AutoRate(), 5);
  EXPECT_EQ(XMLData::LastLooksUnlocked(), 4);
  EXPECT_EQ(XMLData::LastEventsUnlocked(), 6);
  EXPECT_EQ(XMLData::LastReward(), now);
  // The count survives because LastReward was stamped now; a stamp from another day would make
  // this getter return 0.
  EXPECT_EQ(XMLData::CoinRewardsToday(), 3);
  EXPECT_EQ(XMLData::LastWheelSpin(), *DateTime::FromParts(2024, 6, 14, 23, 59, 58));
  EXPECT_EQ(XMLData::SpinRewardsUnlocked(), 2);
  EXPECT_TRUE(XMLData::LSLooksTutorial());
  EXPECT_TRUE(XMLData::LSEventsTutorial());
  EXPECT_TRUE(XMLData::IsUnlocked(7, "Stickere", 12));
  EXPECT_NE(saved.find("Birthday=\"02/03/2010 00:00:00\""), std::string::npos);
  EXPECT_NE(saved.find("LastWheelSpin=\"06/14/2024 23:59:58\""), std::string::npos);
  ASSERT_TRUE(XMLData::Save());
  EXPECT_EQ(DataFile(), saved);
}

TEST_F(XMLDataTest, CoinsAreUnlimitedAndTheStoredValueNeverChanges) {
  Write(folder / "data", "<XMLData Coins=\"5\"><Levels/></XMLData>");
  EXPECT_EQ(XMLData::Coins(), INT_MAX);
  // The setter leaves the record alone: the getter still answers INT_MAX and the save below still
  // writes 5, not 7.
  XMLData::SetCoins(7);
  EXPECT_EQ(XMLData::Coins(), INT_MAX);
  ASSERT_TRUE(XMLData::Save());
  EXPECT_NE(DataFile().find("Coins=\"5\""), std::string::npos);
}

TEST_F(XMLDataTest, VolumesAreClampedAndPassedOn) {
  // -1 lies outside the clamped range of 0 to 1, so a callback that was not called cannot pass for
  // one.
  float music = -1, sound = -1;
  XMLData::OnMusicVolumeSet = [&](float _v) { music = _v; };
  XMLData::OnSoundVolumeSet = [&](float _v) { sound = _v; };
  struct Case {
    float In, Stored;
  } cases[] = {{1.7f, 1.f}, {-0.2f, 0.f}, {0.3f, 0.3f}, {1.f, 1.f}, {0.f, 0.f}};
  for (auto& c : cases) {
    XMLData::SetMusicVolume(c.In);
    XMLData::SetSoundVolume(c.In);
    EXPECT_EQ(XMLData::MusicVolume(), c.Stored) << c.In;
    EXPECT_EQ(music, c.Stored) << c.In;
    EXPECT_EQ(XMLData::SoundVolume(), c.Stored) << c.In;
    EXPECT_EQ(sound, c.Stored) << c.In;
  }
  XMLData::OnMusicVolumeSet = nullptr;
  XMLData::SetMusicVolume(2.f);  // no audio manager yet: only stored
  EXPECT_EQ(XMLData::MusicVolume(), 1.f);
}

TEST_F(XMLDataTest, ConsentEventOnlyOnRealChange) {
  std::vector<bool> raised;
  int id = XMLData::OnAdConsentChanged.Subscribe([&](bool _v) { raised.push_back(_v); });
  XMLData::SetAdConsent(true);  // already true
  EXPECT_TRUE(raised.empty());
  XMLData::SetAdConsent(false);
  XMLData::SetAdConsent(false);
  XMLData::SetAdConsent(true);
  EXPECT_EQ(raised, (std::vector<bool>{false, true}));
  XMLData::OnAdConsentChanged.Unsubscribe(id);
  XMLData::SetAdConsent(false);
  EXPECT_EQ(raised.size(), 2u);
}

TEST_F(XMLDataTest, ConsentHandlersMayUnsubscribeWhileRaised) {
  int calls = 0, id = 0;
  // The lambda captures id by reference because Subscribe returns the number only after the lambda
  // has been built; when the event is raised, id holds the right value.
  id = XMLData::OnAdConsentChanged.Subscribe([&](bool) {
    ++calls;
    XMLData::OnAdConsentChanged.Unsubscribe(id);
  });
  XMLData::SetAdConsent(false);
  XMLData::SetAdConsent(true);
  EXPECT_EQ(calls, 1);
}

TEST_F(XMLDataTest, AgeCountsWholeYearsAroundTheThirteenthBirthday) {
  // Age is the difference in years, less one while this year's birthday is still ahead: born 16
  // June 2011 and read on 15 June 2024 gives 13 - 1 = 12. IsMinor turns false at 13. Someone born
  // on 29 February has the birthday on 28 February in a year without a leap day, so 2008 to 28
  // February 2021 gives 13 and the day before gives 12.
  struct Case {
    const char* What;
    DateTime Now;
    std::optional<DateTime> Born;
    int Age;
    bool Minor;
  } cases[] = {
      {"no birthday", now, std::nullopt, -1, true},
      {"13 today", now, DateTime::FromParts(2011, 6, 15), 13, false},
      {"13 tomorrow", now, DateTime::FromParts(2011, 6, 16), 12, true},
      {"13 yesterday", now, DateTime::FromParts(2011, 6, 14), 13, false},
      {"12 and a half", now, DateTime::FromParts(2011, 12, 31), 12, true},
      {"born 29 Feb, 13 on 28 Feb", *DateTime::FromParts(2021, 2, 28, 9), DateTime::FromParts(2008, 2, 29), 13, false},
      {"born 29 Feb, the day before", *DateTime::FromParts(2021, 2, 27, 23), DateTime::FromParts(2008, 2, 29), 12, true},
      {"a long life", now, DateTime::FromParts(1930, 1, 1), 94, false},
  };
  for (auto& c : cases) {
    // The table holds its own copies of now, so moving the clock here does not change the cases
    // still to come.
    SetNow(c.Now);
    XMLData::SetBirthday(c.Born.value_or(DateTime::MinValue()));
    EXPECT_EQ(XMLData::Age(), c.Age) << c.What;
    EXPECT_EQ(XMLData::IsMinor(), c.Minor) << c.What;
  }
}

// The two counters depend on different stamps, CoinRewardsToday on LastReward and
// SpinRewardsUnlocked on LastWheelSpinUnlocked. What decides is the calendar day, not the hours
// passed.
TEST_F(XMLDataTest, DailyCountersResetWhenTheirStampIsNotToday) {
  XMLData::SetLastReward(*DateTime::FromParts(2024, 6, 15, 0, 0, 1));
  XMLData::SetCoinRewardsToday(4);
  XMLData::SetLastWheelSpinUnlocked(*DateTime::FromParts(2024, 6, 14, 23, 59, 59));
  XMLData::SetSpinRewardsUnlocked(2);
  ASSERT_TRUE(XMLData::Save());
  std::string saved = DataFile();
  EXPECT_EQ(XMLData::CoinRewardsToday(), 4);  // stamped today
  EXPECT_EQ(XMLData::SpinRewardsUnlocked(), 0);  // stamped yesterday
  EXPECT_EQ(DataFile(), saved);  // the reset is in memory only
  // At this midnight the reward stamp is 23:59:59 old, less than a full day, yet the count is over
  // because the date has changed.
  SetNow(*DateTime::FromParts(2024, 6, 16, 0, 0, 0));
  EXPECT_EQ(XMLData::CoinRewardsToday(), 0);
}

TEST_F(XMLDataTest, LockStatusStepByStep) {
  EXPECT_FALSE(XMLData::IsUnlocked(2, "Rochie", 3));
  // The last argument is the locked state: false unlocks the item and creates the level and
  // category entries it needs, true locks it again.
  XMLData::SetLockStatus(2, "Rochie", 3, false);
  const std::string one =
      "<Levels><Level Level=\"2\"><Categories><Category Name=\"Rochie\"><Unlocks><Unlock>3</Unlock></Unlocks>"
      "</Category></Categories></Level></Levels>";
  EXPECT_EQ(SavedLevels(), one);
  EXPECT_TRUE(XMLData::IsUnlocked(2, "Rochie", 3));

  XMLData::SetLockStatus(2, "Rochie", 3, false);  // again: nothing changes
  EXPECT_EQ(SavedLevels(), one);

  // Locking removes the number but keeps the emptied category and level, so the file still shows
  // an empty Unlocks element.
  XMLData::SetLockStatus(2, "Rochie", 3, true);
  EXPECT_EQ(SavedLevels(),
            "<Levels><Level Level=\"2\"><Categories><Category Name=\"Rochie\"><Unlocks />"
            "</Category></Categories></Level></Levels>");
  EXPECT_FALSE(XMLData::IsUnlocked(2, "Rochie", 3));

  // New numbers, categories and levels are appended in the order of the calls, not sorted: 9 stays
  // before 4 and level 2 before level 0.
  XMLData::SetLockStatus(2, "Rochie", 9, false);
  XMLData::SetLockStatus(2, "Rochie", 4, false);
  XMLData::SetLockStatus(2, "Pantofi", 1, false);
  XMLData::SetLockStatus(0, "Rochie", 3, false);
  EXPECT_EQ(SavedLevels(),
            "<Levels><Level Level=\"2\"><Categories><Category Name=\"Rochie\"><Unlocks><Unlock>9</Unlock>"
            "<Unlock>4</Unlock></Unlocks></Category><Category Name=\"Pantofi\"><Unlocks><Unlock>1</Unlock>"
            "</Unlocks></Category></Categories></Level><Level Level=\"0\"><Categories><Category Name=\"Rochie\">"
            "<Unlocks><Unlock>3</Unlock></Unlocks></Category></Categories></Level></Levels>");
}

TEST_F(XMLDataTest, LockingWhatWasNeverUnlockedCreatesNothing) {
  XMLData::SetLockStatus(2, "Rochie", 3, true);
  EXPECT_EQ(SavedLevels(), "<Levels />");
  XMLData::SetLockStatus(2, "Rochie", 1, false);
  XMLData::SetLockStatus(2, "Pantofi", 3, true);
  XMLData::SetLockStatus(2, "Rochie", 3, true);
  EXPECT_EQ(SavedLevels(),
            "<Levels><Level Level=\"2\"><Categories><Category Name=\"Rochie\"><Unlocks><Unlock>1</Unlock>"
            "</Unlocks></Category></Categories></Level></Levels>");
}

TEST_F(XMLDataTest, UnlocksAreKeptApartByLevelAndCase) {
  XMLData::SetLockStatus(0, "Rochie", 3, false);
  XMLData::SetLockStatus(5, "Rochie", 4, false);
  EXPECT_TRUE(XMLData::IsUnlocked(0, "Rochie", 3));
  EXPECT_FALSE(XMLData::IsUnlocked(5, "Rochie", 3));
  EXPECT_FALSE(XMLData::IsUnlocked(0, "Rochie", 4));
  EXPECT_FALSE(XMLData::IsUnlocked(0, "rochie", 3));
}

TEST_F(XMLDataTest, IsUnlockedSearchesEveryMatchingEntry) {
  // Hand-made files may repeat a level or a category; every copy counts.
  Write(folder / "data",
        "<XMLData><Levels>"
        "<Level Level=\"1\"><Categories><Category Name=\"A\"><Unlocks><Unlock>1</Unlock></Unlocks></Category>"
        "<Category Name=\"A\"><Unlocks><Unlock>2</Unlock></Unlocks></Category></Categories></Level>"
        "<Level Level=\"1\"><Categories><Category Name=\"A\"><Unlocks><Unlock>3</Unlock></Unlocks></Category>"
        "</Categories></Level></Levels></XMLData>");
  // 1 and 2 sit in two copies of category A in one level, 3 in a second copy of the level, so a
  // search that stopped at the first match would miss 2 and 3.
  for (int i : {1, 2, 3}) EXPECT_TRUE(XMLData::IsUnlocked(1, "A", i)) << i;
  XMLData::SetLockStatus(1, "A", 2, true);  // only the first entry is edited
  // The first copy of A holds just 1, so there is no 2 in it to remove, and the one in the second
  // copy stays unlocked.
  EXPECT_TRUE(XMLData::IsUnlocked(1, "A", 2));
}

TEST_F(XMLDataTest, ResetKeepsBirthdayConsentAndDailyStamps) {
  DateTime born = *DateTime::FromParts(2000, 5, 6);
  XMLData::SetBirthday(born);
  XMLData::SetAdConsent(false);
  XMLData::SetLastReward(now);
  XMLData::SetCoinRewardsToday(3);
  XMLData::SetLastWheelSpin(*DateTime::FromParts(2024, 6, 10, 8));
  XMLData::SetLastWheelSpinUnlocked(now);
  XMLData::SetSpinRewardsUnlocked(1);
  XMLData::SetMusicVolume(0.1f);
  XMLData::SetLastLooksUnlocked(5);
  XMLData::SetLSEventsTutorial(true);
  XMLData::SetLockStatus(1, "Rochie", 2, false);
  ASSERT_TRUE(XMLData::Save());

  std::vector<bool> raised;
  XMLData::OnAdConsentChanged.Subscribe([&](bool _v) { raised.push_back(_v); });
  // Reset stores the default document and then puts the kept values back in memory, which raises
  // the consent event once. A caller who needs those values on disk has to save afterwards.
  ASSERT_TRUE(XMLData::Reset());
  EXPECT_EQ(raised, std::vector<bool>{false});  // the fresh record said true; the kept value is written back
  EXPECT_EQ(DataFile(), DEFAULT_DOCUMENT);  // kept values are in memory until the next save
  EXPECT_EQ(XMLData::Birthday(), born);
  EXPECT_FALSE(XMLData::AdConsent());
  EXPECT_EQ(XMLData::LastReward(), now);
  EXPECT_EQ(XMLData::CoinRewardsToday(), 3);
  EXPECT_EQ(XMLData::LastWheelSpin(), *DateTime::FromParts(2024, 6, 10, 8));
  EXPECT_EQ(XMLData::LastWheelSpinUnlocked(), now);
  EXPECT_EQ(XMLData::SpinRewardsUnlocked(), 1);
  EXPECT_EQ(XMLData::MusicVolume(), 0.5f);
  EXPECT_EQ(XMLData::LastLooksUnlocked(), 1);
  EXPECT_FALSE(XMLData::LSEventsTutorial());
  EXPECT_FALSE(XMLData::IsUnlocked(1, "Rochie", 2));
}

TEST_F(XMLDataTest, CompressedFileIsGzipOfThePlainText) {
  XMLData::SetLockStatus(3, "Rochie", 2, false);
  ASSERT_TRUE(XMLData::Save());
  std::string plain = DataFile();
  DataSettings::SetHideData(true);
  ASSERT_TRUE(XMLData::Save());
  std::string packed = DataFile();
  ASSERT_GE(packed.size(), 2u);
  // 1f 8b is the signature that starts a gzip stream. The cast matters because char may be signed,
  // and 0x8b would then compare as a negative number.
  EXPECT_EQ(uint8_t(packed[0]), 0x1f);
  EXPECT_EQ(uint8_t(packed[1]), 0x8b);
  auto inflated = engine::Gzip::Decompress(std::vector<uint8_t>(packed.begin(), packed.end()));
  ASSERT_TRUE(inflated);
  EXPECT_EQ(std::string(inflated.Value().begin(), inflated.Value().end()), plain);
  XMLData::Unload();
  EXPECT_TRUE(XMLData::IsUnlocked(3, "Rochie", 2));
  // A switch of the setting between versions must not cost the player the file: reading takes both.
  DataSettings::SetHideData(false);
  // Nothing was saved since the setting changed, so the file on disk is still the packed one.
  XMLData::Unload();
  EXPECT_TRUE(XMLData::IsUnlocked(3, "Rochie", 2));
}

TEST_F(XMLDataTest, MissingAttributesKeepDefaultsAndUnknownOnesAreIgnored) {
  // The text opens with a UTF-8 byte order mark and carries a namespace attribute and one the
  // record does not know. The root closes itself, so there is no Levels element either.
  Write(folder / "data", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<XMLData xmlns:xsi=\"x\" Sound=\"0.75\" Extra=\"1\" />");
  EXPECT_EQ(XMLData::SoundVolume(), 0.75f);
  EXPECT_EQ(XMLData::MusicVolume(), 0.5f);
  EXPECT_EQ(XMLData::AutoRate(), 63);
  EXPECT_EQ(XMLData::Birthday(), DateTime::MinValue());
  ASSERT_TRUE(XMLData::Save());
  EXPECT_NE(DataFile().find("<Levels />"), std::string::npos);
}

TEST_F(XMLDataTest, AnUnreadableValueCostsOnlyThatValue) {
  // Has to exist before the first getter, because that is where the file is read and the
  // complaints are logged.
  engine::LogCapture log;
  Write(folder / "data",
        "<XMLData Music=\"loud\" Sound=\"0.25\" AutoRate=\"12x\" AdConsent=\"yes\" Birthday=\"sometime\" "
        "LastWheelSpin=\"2024-06-01T08:09:10\" LastReward=\"6/1/2024 7:08:09\" LastLooksUnlocked=\"3\">"
        "<Levels><Level Level=\"1\"><Categories><Category Name=\"A\"><Unlocks><Unlock>x</Unlock><Unlock>2</Unlock>"
        "</Unlocks></Category></Categories></Level></Levels></XMLData>");
  EXPECT_EQ(XMLData::MusicVolume(), 0.5f);
  EXPECT_EQ(XMLData::SoundVolume(), 0.25f);
  // 12x is refused as a whole rather than read as 12, which leaves the default 63.
  EXPECT_EQ(XMLData::AutoRate(), 63);
  // The word yes is not a boolean here; the true comes from the default.
  EXPECT_TRUE(XMLData::AdConsent());
  EXPECT_EQ(XMLData::Birthday(), DateTime::MinValue());
  EXPECT_EQ(XMLData::LastWheelSpin(), *DateTime::FromParts(2024, 6, 1, 8, 9, 10));  // ISO 8601 accepted
  EXPECT_EQ(XMLData::LastReward(), *DateTime::FromParts(2024, 6, 1, 7, 8, 9));      // unpadded accepted
  EXPECT_EQ(XMLData::LastLooksUnlocked(), 3);
  EXPECT_TRUE(XMLData::IsUnlocked(1, "A", 2));
  EXPECT_TRUE(log.Contains("Music"));
  EXPECT_TRUE(log.Contains("AutoRate"));
  EXPECT_TRUE(log.Contains("Birthday"));
  EXPECT_FALSE(std::filesystem::exists(folder / "data.corrupt-20240615-103000"));
}

TEST_F(XMLDataTest, ReadingCoinsAloneCreatesTheFile) {
  // Coins answers a constant, yet the call still loads the record, and that creates the file.
  EXPECT_EQ(XMLData::Coins(), INT_MAX);
  EXPECT_EQ(DataFile(), DEFAULT_DOCUMENT);
}

TEST_F(XMLDataTest, ProgressOutsideTheLevelsIsReadAsTheNearestLevelLoggedAndSavedPutRight) {
  struct Case {
    const char* Stored;
    int Read;
  };
  // Stored progress is pulled to the nearest end of 1 to 6: 0 and -4 read as 1, 7 reads as 6. The
  // smallest and largest int still parse and are pulled in like the others, while 1 and 6 pass
  // without a log line.
  for (Case c : {Case{"0", 1}, Case{"-4", 1}, Case{"-2147483648", 1}, Case{"7", 6}, Case{"2147483647", 6}, Case{"1", 1},
                 Case{"6", 6}}) {
    SCOPED_TRACE(std::string("stored ") + c.Stored);
    XMLData::Unload();
    Write(folder / "data", std::string("<XMLData LastLooksUnlocked=\"") + c.Stored + "\" LastEventsUnlocked=\"" + c.Stored +
                               "\"><Levels/></XMLData>");
    engine::LogCapture log;
    EXPECT_EQ(XMLData::LastLooksUnlocked(), c.Read);
    EXPECT_EQ(XMLData::LastEventsUnlocked(), c.Read);
    const bool repaired = std::to_string(c.Read) != c.Stored;
    for (const char* name : {"LastLooksUnlocked", "LastEventsUnlocked"})
      EXPECT_EQ(log.Contains(std::string(name) + " is " + c.Stored + ", outside 1 to 6: taken as " + std::to_string(c.Read)),
                repaired)
          << name;
    // The value pulled into range is what gets saved, so the next load has nothing left to
    // correct.
    ASSERT_TRUE(XMLData::Save());
    const std::string read = std::to_string(c.Read);
    EXPECT_NE(DataFile().find("LastLooksUnlocked=\"" + read + "\" LastEventsUnlocked=\"" + read + "\""), std::string::npos);
  }
}
