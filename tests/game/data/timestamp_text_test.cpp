#include "game/data/TimestampText.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

const DateCulture INVARIANT = DateCulture::InvariantCulture();

}  // namespace

TEST(TimestampText, InvariantFormIsMonthDayYearAndTwentyFourHours) {
  EXPECT_EQ(TimestampText::Format(DateTime::MinValue(), INVARIANT), "01/01/0001 00:00:00");
  EXPECT_EQ(TimestampText::Format(*DateTime::FromParts(2024, 6, 15, 18, 5, 9), INVARIANT), "06/15/2024 18:05:09");
}

TEST(TimestampText, ReadingFallsBackThroughTheForms) {
  struct Case {
    const char* Text;
    std::optional<DateTime> Expected;
  } cases[] = {
      {"06/15/2024 18:05:09", DateTime::FromParts(2024, 6, 15, 18, 5, 9)},
      {"6/5/2024 8:05:09", DateTime::FromParts(2024, 6, 5, 8, 5, 9)},
      {"  01/01/0001 00:00:00 ", DateTime::MinValue()},
      {"06/15/2024", DateTime::FromParts(2024, 6, 15)},
      {"2024-06-15T18:05:09", DateTime::FromParts(2024, 6, 15, 18, 5, 9)},
      {"2024-06-15T18:05:09.1234567", DateTime::FromParts(2024, 6, 15, 18, 5, 9, 123)},
      {"2024-06-15 18:05:09", DateTime::FromParts(2024, 6, 15, 18, 5, 9)},
      {"2024-06-15", DateTime::FromParts(2024, 6, 15)},
      {"2024-06-15T18:05:09Z", std::nullopt},  // a zone would need a conversion
      {"13/01/2024 00:00:00", std::nullopt},
      {"02/30/2024 00:00:00", std::nullopt},
      {"06/15/2024 25:00:00", std::nullopt},
      {"06/15/2024 18:05", std::nullopt},
      {"yesterday", std::nullopt},
      {"", std::nullopt},
  };
  for (auto& c : cases) EXPECT_EQ(TimestampText::Parse(c.Text, INVARIANT), c.Expected) << c.Text;
}

TEST(TimestampText, CultureFormsRoundTripAndWidenTwoDigitYears) {
  DateCulture german = DateCulture::FromFormats("%d.%m.%y", "%H:%M:%S");
  EXPECT_EQ(german.DateFormat, "%d.%m.%Y");
  DateCulture american = DateCulture::FromFormats("%m/%d/%Y", "%r");
  DateTime t = *DateTime::FromParts(2024, 6, 15, 18, 5, 9);
  EXPECT_EQ(TimestampText::Format(t, german), "15.06.2024 18:05:09");
  EXPECT_EQ(TimestampText::Format(t, american), "06/15/2024 06:05:09 PM");
  for (const DateCulture& culture : {german, american}) {
    for (DateTime d : {t, DateTime::MinValue(), *DateTime::FromParts(1999, 12, 31, 0, 0, 1)}) {
      std::string text = TimestampText::Format(d, culture);
      EXPECT_EQ(TimestampText::Parse(text, culture), d) << text;
    }
  }
  // A file written under another culture still reads through the fixed forms.
  EXPECT_EQ(TimestampText::Parse("06/15/2024 18:05:09", german), t);
  EXPECT_EQ(TimestampText::Parse("2024-06-15T18:05:09", german), t);
}

TEST(TimestampText, ACultureWhoseTextDoesNotReadBackWritesTheIndependentForm) {
  // Day first and a 12-hour clock without AM/PM: the afternoon would come back as the morning.
  DateCulture clock12 = DateCulture::FromFormats("%d/%m/%Y", "%I:%M:%S");
  EXPECT_FALSE(clock12.ReadsBack);
  EXPECT_FALSE(clock12.WritesCultureForm());
  DateTime afternoon = *DateTime::FromParts(2023, 11, 25, 15, 4, 5);
  DateTime morning = *DateTime::FromParts(2014, 3, 7, 9, 8, 7);  // "03/07/2014" is 3 July to this culture
  EXPECT_EQ(TimestampText::Format(afternoon, clock12), "11/25/2023 15:04:05");
  EXPECT_EQ(TimestampText::Format(DateTime::MinValue(), clock12), "01/01/0001 00:00:00");
  for (DateTime d : {DateTime::MinValue(), afternoon, morning, *DateTime::FromParts(2012, 7, 4, 12, 30, 0)}) {
    std::string text = TimestampText::Format(d, clock12);
    EXPECT_EQ(TimestampText::Parse(text, clock12), d) << text;
  }
  // What an older build wrote in this culture still reads as it did, its "never" as never.
  EXPECT_EQ(clock12.NeverText, "01/01/1 12:00:00");
  EXPECT_EQ(TimestampText::Parse("01/01/1 12:00:00", clock12), DateTime::MinValue());
  EXPECT_EQ(TimestampText::Parse("25/11/2023 03:04:05", clock12), DateTime::FromParts(2023, 11, 25, 3, 4, 5));
}

TEST(DateCulture, OnlyFormsThatGiveNeverAndAnAfternoonBackExactlyAreWritten) {
  struct Case {
    const char* Date;
    const char* Time;
    bool ReadsBack;
  } cases[] = {
      {"%d.%m.%y", "%H:%M:%S", true},    // the year is widened to four digits
      {"%m/%d/%Y", "%r", true},          // 12-hour with AM/PM
      {"%Y-%m-%d", "%H:%M", false},      // the seconds are lost
      {"%d/%m/%Y", "%I:%M:%S", false},   // the afternoon is lost
      {"%d/%m/%Oy", "%H:%M:%S", false},  // year 1 reads back as 2001
      {"%d/%m/%Y", "%Z %H:%M:%S", false},  // the parser takes the hour for the zone's name
  };
  for (const Case& c : cases) {
    DateCulture culture = DateCulture::FromFormats(c.Date, c.Time);
    EXPECT_EQ(culture.ReadsBack, c.ReadsBack) << c.Date << " " << c.Time;
    EXPECT_EQ(culture.NeverText.empty(), c.ReadsBack) << c.Date << " " << c.Time;
  }
}

TEST(DateCulture, TheCLocaleIsCultureIndependent) {
  // The test program never calls setlocale, so it runs in the C locale.
  EXPECT_TRUE(DateCulture::Current().Invariant);
}
