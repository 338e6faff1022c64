/*
 * Plays the age question as a player would: it picks entries in three dropdowns, presses a button,
 * then reads what was saved and what the ads service was told. Entry 0 of each dropdown is a
 * placeholder, so a month or day is its own index, while years count down from today's. Confirming
 * a complete date stores the birthday and sets consent by the age; declining refuses consent and
 * stores none; both start the ads. Saved values are read after Reload, so they show what reached
 * the file and not just memory.
 */
#include "game/ui/AgePanel.h"

#include <gtest/gtest.h>

#include <clocale>

#include "PrivacyFixture.h"
#include "game/data/TimestampText.h"

using game::AgePanel;
using game::DateTime;
using game::PanelManager;
using game::XMLData;

namespace {

// Keeps the tables plain: the result of DateTime::FromParts has to be unwrapped, so rows hold bare
// numbers that are converted where they are compared.
struct Date {
  int Year, Month, Day;
};

class AgePanelTest : public PrivacyFixture {
 protected:
  void SetUp() override {
    PrivacyFixture::SetUp();
    AddTemplate("Age", AgeTemplate());
    Boot();
  }
  void OpenAge() {
    OpenAndSettle("Age");
    // A failed ASSERT returns from this helper only, so the calling test goes on without the
    // panel.
    ASSERT_EQ(LiveName(), "Age");
  }
  static engine::Dropdown* Drop(const std::string& _name) { return InLive<engine::Dropdown>("Entry/" + _name); }
  static std::vector<std::string> Texts(engine::Dropdown* _d) {
    std::vector<std::string> out;
    for (const auto& o : _d->Options()) out.push_back(o.Text);
    return out;
  }
  // The placeholder is an option too and is taken off: 31 options mean 30 days.
  static int DayCount() { return int(Drop("Day")->Options().size()) - 1; }
  // Picks a date as the player would: the year by its entry (newest first after the placeholder).
  static void Choose(Date _date) {
    // With today in 2026, the year 2026 is entry 1 and 2006 is entry 21 (2026 - 2006 + 1). The day
    // has to come last, because a change of year or month puts it back to the placeholder.
    Drop("Year")->SetValue(DateTime::Today().Year() - _date.Year + 1);
    Drop("Month")->SetValue(_date.Month);
    Drop("Day")->SetValue(_date.Day);
  }
  // The save file as the next start reads it.
  static void Reload() { XMLData::Unload(); }
};

// ---- the choices ----

TEST_F(AgePanelTest, YearsAreTheLastHundredNewestFirstAfterThePlaceholder) {
  OpenAge();
  std::vector<std::string> years = Texts(Drop("Year"));
  ASSERT_EQ(years.size(), size_t(AgePanel::YEAR_CHOICES + 1));
  EXPECT_EQ(years[0], "Year") << "the authored placeholder stays first";
  EXPECT_EQ(years[1], "2026");
  EXPECT_EQ(years[2], "2025");
  // The hundredth choice is 2026 - 100 + 1 = 1927: the current year counts as one of the hundred.
  EXPECT_EQ(years[100], "1927");
  EXPECT_EQ(Drop("Year")->Value(), 0);
  EXPECT_FALSE(Live()->Owner()->Find("Other")->ActiveSelf()) << "the other form of the question is hidden";
}

TEST_F(AgePanelTest, MonthsAreTheCultureNamesInCalendarOrder) {
  OpenAge();
  std::vector<std::string> months = Texts(Drop("Month"));
  ASSERT_EQ(months.size(), 13u);
  EXPECT_EQ(months[0], "Month");
  EXPECT_EQ(months[1], "January") << "the C locale's names";
  EXPECT_EQ(months[12], "December");
  // Another culture, where the machine has it.
  std::string kept = std::setlocale(LC_TIME, nullptr);
  // Systems spell the same locale in two ways, so both are tried. The old name is held as a copy
  // because a later setlocale may overwrite the string it returned.
  if (std::setlocale(LC_TIME, "de_DE.UTF-8") || std::setlocale(LC_TIME, "de_DE.utf8")) {
    std::vector<std::string> german = AgePanel::MonthNames();
    // The locale belongs to the whole process, so it is put back before an ASSERT can leave the
    // test early.
    std::setlocale(LC_TIME, kept.c_str());
    ASSERT_EQ(german.size(), 12u);
    EXPECT_EQ(german[0], "Januar");
    EXPECT_EQ(german[2], "M\xC3\xA4rz");
  } else {
    std::setlocale(LC_TIME, kept.c_str());
  }
}

TEST_F(AgePanelTest, DaysFollowTheChosenMonthAndYearWithLeapYearsAndTodayForWhatIsUnchosen) {
  struct Row {
    const char* Name;
    int Year;   // 0: not chosen (today's year, 2026)
    int Month;  // 0: not chosen (today's month, June)
    int Days;
  };
  // An unchosen part is taken from today, 15 June 2026: February without a year has 28 days
  // because 2026 is a common year, and 2024 without a month has the 30 days of June. The year 2000
  // is a leap year because it divides by 400.
  const Row rows[] = {
      {"nothing chosen: June", 0, 0, 30},        {"January", 2026, 1, 31},
      {"February of a leap year", 2024, 2, 29},  {"February of a common year", 2023, 2, 28},
      {"February of 2000 (leap)", 2000, 2, 29},  {"April", 2010, 4, 30},
      {"February, year not chosen", 0, 2, 28},   {"year chosen, month not: June", 2024, 0, 30},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // Opened anew for each row, so a part given as 0 really stands at its placeholder.
    OpenAge();
    if (row.Year) Drop("Year")->SetValue(2026 - row.Year + 1);
    if (row.Month) Drop("Month")->SetValue(row.Month);
    EXPECT_EQ(DayCount(), row.Days);
    // The count alone would accept a list of the right length that starts at the wrong day.
    EXPECT_EQ(Texts(Drop("Day")).back(), std::to_string(row.Days));
    auto pop = PanelManager::PopPanel();
    Frames(30);
  }
}

TEST_F(AgePanelTest, TwentyNinthOfFebruaryThenACommonYearResetsTheDayAndOffers28) {
  OpenAge();
  Choose({2024, 2, 29});
  ASSERT_EQ(Drop("Day")->Value(), 29);
  // Entry 4 is 2023, where 29 February does not exist.
  Drop("Year")->SetValue(2026 - 2023 + 1);
  EXPECT_EQ(Drop("Day")->Value(), 0) << "back to the placeholder";
  EXPECT_EQ(DayCount(), 28);
  Drop("Day")->SetValue(5);
  // Day 5 exists in March as well, so the reset does not depend on the chosen day having become
  // impossible.
  Drop("Month")->SetValue(3);
  EXPECT_EQ(Drop("Day")->Value(), 0) << "a month change resets the day too";
  EXPECT_EQ(DayCount(), 31);
}

// ---- the message ----

TEST(AgePanelMessage, EveryRowNamesTheMissingParts) {
  struct Row {
    bool Year, Month, Day;
    const char* Message;
  };
  // A flag is true for a part that has been chosen, so the false ones are named. The table holds
  // the eight combinations; with nothing missing the text is empty.
  const Row rows[] = {
      {false, false, false, "Select a year, month and day"}, {false, false, true, "Select a year and month"},
      {false, true, false, "Select a year and day"},         {false, true, true, "Select a year"},
      {true, false, false, "Select a month and day"},        {true, false, true, "Select a month"},
      {true, true, false, "Select a day"},                   {true, true, true, ""},
  };
  for (const Row& r : rows) EXPECT_EQ(AgePanel::GenerateIncorrectMessage(r.Year, r.Month, r.Day), r.Message);
}

TEST_F(AgePanelTest, ConfirmingWithOnlyTheMonthSaysWhatIsMissingThenAsksAgainWithClearedChoices) {
  // Writes the state without a birthday to the file that Reload reads further down.
  ASSERT_TRUE(XMLData::Save());
  OpenAge();
  Drop("Month")->SetValue(3);
  PressIn("OK");
  Frames(30);
  ASSERT_EQ(LiveName(), "Message");
  EXPECT_EQ(TextAt("Text"), "Select a year and day");
  engine::Input::FeedBackKey();  // the message goes like any panel; the age question comes back
  Frames(30);
  ASSERT_EQ(LiveName(), "Age");
  EXPECT_EQ(Drop("Month")->Value(), 0) << "built again from its template";
  // The message has gone and the question came back once, not on top of an older copy of itself.
  EXPECT_EQ(PanelManager::Count(), 1);
  engine::Input::FeedBackKey();
  Frames(30);
  EXPECT_EQ(LiveName(), "Age") << "the rebuilt question holds the back key again";
  Reload();
  EXPECT_EQ(XMLData::Birthday(), DateTime::MinValue()) << "an incomplete date is never stored";
  EXPECT_FALSE(game::AdsManager::Initialized());
}

// ---- the answers ----

TEST_F(AgePanelTest, ConsentComesFromTheAgeOnConfirm) {
  struct Row {
    const char* Name;
    Date Today;
    Date Born;
    bool Consent;
  };
  // Consent needs 13 full years. Born on 16 June 2013, a child is still 12 on 15 June 2026 and is
  // refused; born a day earlier, it is 13 and gets consent. For a birth on 29 February 2008 the
  // rows place the change after 27 February 2021 and by 1 March at the latest.
  const Row rows[] = {
      {"13 today", {2026, 6, 15}, {2013, 6, 15}, true},
      {"13 tomorrow: 12 years 364 days", {2026, 6, 15}, {2013, 6, 16}, false},
      {"20 years", {2026, 6, 15}, {2006, 6, 15}, true},
      {"8 years", {2026, 6, 15}, {2018, 3, 2}, false},
      {"born 29 February, the day before 28 February of the 13th year", {2021, 2, 27}, {2008, 2, 29}, false},
      {"born 29 February, 1 March of the 13th year", {2021, 3, 1}, {2008, 2, 29}, true},
      {"born 29 February, 29 February of a leap year at 16", {2024, 2, 29}, {2008, 2, 29}, true},
      {"born today", {2026, 6, 15}, {2026, 6, 15}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // Lets the answer of this row start the service again, so Initialized cannot be left over from
    // the row before.
    game::AdsManager::ResetRun();
    // Today has to be set before the panel opens, since the year list and Choose both count from
    // it: in 2021 the year 2008 is entry 14.
    SetToday(row.Today.Year, row.Today.Month, row.Today.Day);
    XMLData::SetAdConsent(!row.Consent);  // the answer has to change it
    OpenAge();
    Choose(row.Born);
    PressIn("OK");
    Frames(30);
    EXPECT_EQ(PanelManager::Count(), 0);
    EXPECT_TRUE(game::AdsManager::Initialized()) << "the answer starts the ads set-up";
    EXPECT_EQ(engine::AdsService::MediationConsent(), std::optional<bool>(row.Consent));
    Reload();
    EXPECT_EQ(XMLData::AdConsent(), row.Consent);
    EXPECT_EQ(XMLData::Birthday(), *DateTime::FromParts(row.Born.Year, row.Born.Month, row.Born.Day));
    // Takes the answer back, so the next row does not start with this one's birthday.
    XMLData::SetBirthday(DateTime::MinValue());
  }
}

TEST_F(AgePanelTest, DecliningByCancelOrByTheCrossRefusesConsentAndStoresNoBirthday) {
  for (const char* button : {"Cancel", "Close"}) {
    SCOPED_TRACE(button);
    game::AdsManager::ResetRun();
    XMLData::SetAdConsent(true);
    // Consent is true in the file too, so the false read after Reload can only come from
    // declining.
    ASSERT_TRUE(XMLData::Save());
    OpenAge();
    Choose({2006, 6, 15});  // chosen, then declined all the same
    PressIn(button);
    Frames(30);
    EXPECT_EQ(PanelManager::Count(), 0);
    EXPECT_TRUE(game::AdsManager::Initialized());
    EXPECT_EQ(engine::AdsService::MediationConsent(), std::optional<bool>(false));
    Reload();
    EXPECT_FALSE(XMLData::AdConsent());
    EXPECT_EQ(XMLData::Birthday(), DateTime::MinValue()) << "so the question comes again at the next start";
  }
}

TEST_F(AgePanelTest, TheBackKeyCannotDismissTheQuestionAndIsGivenBackWhenItCloses) {
  OpenAge();
  // Each press gets time to take effect, so a closing begun by one would show before the last
  // check.
  for (int i = 0; i < 3; ++i) {
    engine::Input::FeedBackKey();
    Frames(30);
  }
  EXPECT_EQ(LiveName(), "Age");
  // A key the panel holds must not fall through to quitting the app either.
  EXPECT_FALSE(engine::Application::QuitRequested());
  PressIn("Cancel");
  Frames(30);
  EXPECT_EQ(PanelManager::Count(), 0);
  EXPECT_EQ(PanelManager::OnBack, nullptr) << "the default back key again";
}

TEST_F(AgePanelTest, TheBirthdayNeverReachesTheLog) {
  engine::LogCapture log;
  OpenAge();
  Choose({1987, 11, 23});
  PressIn("OK");
  Frames(30);
  // On 15 June 2026 the birthday of 23 November is still to come, so the age is 2026 - 1987 - 1 =
  // 38. The assert also proves that lines were captured; the searches below would pass on an empty
  // log.
  ASSERT_TRUE(log.Contains("Age: 38"));
  const DateTime born = *DateTime::FromParts(1987, 11, 23);
  // Three shapes in which the date could turn up: the bare year, the game's own timestamp text,
  // and month with day.
  for (const std::string& form : {std::string("1987"), game::TimestampText::Format(born), std::string("11/23")}) {
    for (const auto& line : log.Lines()) EXPECT_EQ(line.Text.find(form), std::string::npos) << line.Text;
  }
}

}  // namespace
