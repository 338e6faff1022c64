/*
 * Checks that dates turn into calendar parts and back, that impossible ones are refused and that
 * arithmetic stays within the range from year 1 to year 9999. FromParts gives an empty result for
 * a bad date, so the tests dereference it only where the date is known to exist. The clock behind
 * Now and Today is shared by the whole program, so the test that replaces it also puts it back.
 */
#include "game/data/DateTime.h"

#include <gtest/gtest.h>

using namespace game;

TEST(DateTime, PartsRoundTripAcrossTheWholeRange) {
  // Every day of some awkward years: the first, leap and century years, the last.
  for (int year : {1, 4, 100, 400, 1900, 1970, 2000, 2024, 9999})
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= DateTime::DaysInMonth(year, month); ++day) {
        // A time just before midnight, so a slip in the tick arithmetic would show up as the next
        // day.
        DateTime t = *DateTime::FromParts(year, month, day, 23, 59, 58, 999);
        ASSERT_EQ(t.Year(), year);
        ASSERT_EQ(t.Month(), month);
        ASSERT_EQ(t.Day(), day);
        ASSERT_EQ(t.Hour(), 23);
        ASSERT_EQ(t.Second(), 58);
        ASSERT_EQ(t.Millisecond(), 999);
      }
  EXPECT_EQ(DateTime::FromParts(1, 1, 1)->Ticks(), 0);
  // Dividing drops what lies below a millisecond, the finest part FromParts accepts, so MaxValue
  // may lie later within the same last millisecond.
  EXPECT_EQ(DateTime::FromParts(9999, 12, 31, 23, 59, 59, 999)->Ticks() / DateTime::TICKS_PER_MILLISECOND,
            DateTime::MaxValue().Ticks() / DateTime::TICKS_PER_MILLISECOND);
}

TEST(DateTime, ImpossibleDatesAreRefused) {
  int bad[][6] = {{0, 1, 1, 0, 0, 0},    {10000, 1, 1, 0, 0, 0}, {2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0},
                  {2024, 4, 31, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 0, 0, 0, 0}};
  for (auto& b : bad) EXPECT_FALSE(DateTime::FromParts(b[0], b[1], b[2], b[3], b[4], b[5])) << b[0] << "-" << b[1] << "-" << b[2];
  EXPECT_TRUE(DateTime::FromParts(2024, 2, 29));
  EXPECT_TRUE(DateTime::FromParts(2000, 2, 29));
  // 1900 divides by 100 but not by 400, so it has no 29 February, while 2000 has one.
  EXPECT_FALSE(DateTime::FromParts(1900, 2, 29));
}

TEST(DateTime, CalendarArithmetic) {
  DateTime leap = *DateTime::FromParts(2008, 2, 29, 10);
  // 2009 has no 29 February, so the day drops to 28. Four years on, 2012 has one and the day
  // stays.
  EXPECT_EQ(leap.AddYears(1), *DateTime::FromParts(2009, 2, 28, 10));
  EXPECT_EQ(leap.AddYears(4), *DateTime::FromParts(2012, 2, 29, 10));
  // 2008 - 2008 gives year 0, which is raised to 1. Year 1 is not a leap year, so the day becomes
  // 28 and the hour stays 10.
  EXPECT_EQ(leap.AddYears(-2008), DateTime::FromParts(1, 2, 28, 10));  // clamped into range
  EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
  EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
  EXPECT_EQ(DateTime::FromParts(2024, 12, 31, 23)->AddSeconds(3600), DateTime::FromParts(2025, 1, 1, 0));
  EXPECT_EQ(DateTime::FromParts(2024, 6, 15, 10, 30)->Date(), *DateTime::FromParts(2024, 6, 15));
  EXPECT_EQ(DateTime::FromParts(2024, 6, 15)->DayOfWeek(), 6);  // a Saturday
  EXPECT_EQ(DateTime::FromParts(1, 1, 1)->DayOfWeek(), 1);      // a Monday
  EXPECT_EQ(DateTime::FromParts(2024, 12, 31)->DayOfYear(), 366);
}

TEST(DateTime, NowCanBeReplacedByAFakeClock) {
  DateTime fake = *DateTime::FromParts(2030, 1, 2, 3, 4, 5);
  // The lambda refers to the local date, so it must be replaced before this test returns.
  DateTime::SetNowSource([&] { return fake; });
  EXPECT_EQ(DateTime::Now(), fake);
  EXPECT_EQ(DateTime::Today(), *DateTime::FromParts(2030, 1, 2));
  DateTime::SetNowSource(nullptr);
  EXPECT_GE(DateTime::Now().Year(), 2024);
}
