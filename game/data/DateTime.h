#pragma once
// A local calendar date and time, proleptic Gregorian, years 1 to 9999, with 100 ns ticks counted from
// 1 January of year 1, midnight. The save file's timestamps, the age gate, the prize wheel's daily spin
// and the photo names all use it. The minimum value (tick 0) stands for "never" in the save file.
//
// Now() reads the local wall clock; tests replace it with SetNowSource so "today" is whatever they say.
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>

namespace game {

class DateTime {
 public:
  static constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
  static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
  static constexpr int64_t TICKS_PER_DAY = TICKS_PER_SECOND * 86'400;

  constexpr DateTime() = default;
  // Nullopt for a date or time that does not exist (30 February, hour 24, year 0 ...).
  static std::optional<DateTime> FromParts(int _year, int _month, int _day, int _hour = 0, int _minute = 0,
                                           int _second = 0, int _millisecond = 0);
  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue();

  static DateTime Now();
  static DateTime Today() { return Now().Date(); }
  // Tests install a fake clock; an empty function restores the wall clock.
  static void SetNowSource(std::function<DateTime()> _source);

  int64_t Ticks() const { return ticks; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return int(ticks / (TICKS_PER_SECOND * 3600) % 24); }
  int Minute() const { return int(ticks / (TICKS_PER_SECOND * 60) % 60); }
  int Second() const { return int(ticks / TICKS_PER_SECOND % 60); }
  int Millisecond() const { return int(ticks / TICKS_PER_MILLISECOND % 1000); }
  int DayOfWeek() const { return int((ticks / TICKS_PER_DAY + 1) % 7); }  // 0 = Sunday; 1 January 1 was a Monday
  int DayOfYear() const;
  DateTime Date() const { return DateTime(ticks - ticks % TICKS_PER_DAY); }

  // Like the usual calendar arithmetic: 29 February plus one year is 28 February. Results outside
  // years 1..9999 are clamped to the ends.
  DateTime AddYears(int _years) const;
  DateTime AddDays(int _days) const { return AddTicks(int64_t(_days) * TICKS_PER_DAY); }
  DateTime AddSeconds(int64_t _seconds) const { return AddTicks(_seconds * TICKS_PER_SECOND); }
  DateTime AddTicks(int64_t _ticks) const;

  static bool IsLeapYear(int _year);
  static int DaysInMonth(int _year, int _month);

  constexpr auto operator<=>(const DateTime&) const = default;

 private:
  explicit constexpr DateTime(int64_t _ticks) : ticks(_ticks) {}
  struct Civil {
    int Year, Month, Day;
  };
  Civil ToCivil() const;

  int64_t ticks = 0;
};

}  // namespace game
