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

TEST(DateCulture, TheCLocaleIsCultureIndependent) {
  // The test program never calls setlocale, so it runs in the C locale.
  EXPECT_TRUE(DateCulture::Current().Invariant);
}
