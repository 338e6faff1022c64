/*
 * Converts between a tick count and calendar fields, and does the calendar arithmetic. A value
 * holds its ticks alone: FromParts checks the fields and turns them into ticks through
 * DaysFromCivil, and ToCivil undoes that each time a year, month or day is asked for. Now takes
 * its time from a replaceable source, shared by the process behind a mutex, or from the system
 * clock when none is set.
 */
#include "game/data/DateTime.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <mutex>

namespace game {
namespace {

// Days from 1 January 1970 for a proleptic Gregorian date (H. Hinnant's civil-calendar algorithm).
int64_t DaysFromCivil(int _y, int _m, int _d) {
  // Years are counted from March, so a leap day falls at the very end and January and February
  // belong to the year before.
  _y -= _m <= 2;
  int64_t era = (_y >= 0 ? _y : _y - 399) / 400;
  int64_t yoe = _y - era * 400;
  // March is month 0 here: 1 January gives (153 * 10 + 2) / 5 + 1 - 1 = 306 days after 1 March.
  int64_t doy = (153 * (_m + (_m > 2 ? -3 : 9)) + 2) / 5 + _d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

const int64_t DAYS_YEAR1_TO_1970 = 719162;
const int64_t MAX_TICKS = (DaysFromCivil(9999, 12, 31) + DAYS_YEAR1_TO_1970 + 1) * DateTime::TICKS_PER_DAY - 1;

std::mutex& SourceMutex() {
  static std::mutex m;
  return m;
}

std::function<DateTime()>& Source() {
  static std::function<DateTime()> source;
  return source;
}

DateTime WallClock() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  // FromParts refuses a leap second's 60, so it is held at 59; the remainder in ms is negative for
  // a clock before 1970 and is moved into 0..999.
  return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             std::min(local.tm_sec, 59), int(ms < 0 ? ms + 1000 : ms))
      .value_or(DateTime());
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int _year, int _month, int _day, int _hour, int _minute, int _second,
                                            int _millisecond) {
  if (_year < 1 || _year > 9999 || _month < 1 || _month > 12 || _day < 1 || _day > DaysInMonth(_year, _month) ||
      _hour < 0 || _hour > 23 || _minute < 0 || _minute > 59 || _second < 0 || _second > 59 || _millisecond < 0 ||
      _millisecond > 999)
    return std::nullopt;
  int64_t days = DaysFromCivil(_year, _month, _day) + DAYS_YEAR1_TO_1970;
  int64_t seconds = ((days * 24 + _hour) * 60 + _minute) * 60 + _second;
  return DateTime(seconds * TICKS_PER_SECOND + _millisecond * TICKS_PER_MILLISECOND);
}

DateTime DateTime::MaxValue() { return DateTime(MAX_TICKS); }

DateTime DateTime::Now() {
  std::function<DateTime()> source;
  {
    std::lock_guard lock(SourceMutex());
    // Copied under the lock but called after its release, so a source that calls SetNowSource does
    // not deadlock.
    source = Source();
  }
  return source ? source() : WallClock();
}

void DateTime::SetNowSource(std::function<DateTime()> _source) {
  std::lock_guard lock(SourceMutex());
  Source() = std::move(_source);
}

DateTime::Civil DateTime::ToCivil() const {
  // Tick 0 gives z = 306, counted from 1 March of year 0; below that becomes yoe 0, mp 10 and so 1
  // January of year 1.
  int64_t z = ticks / TICKS_PER_DAY - DAYS_YEAR1_TO_1970 + 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int d = int(doy - (153 * mp + 2) / 5 + 1);
  int m = int(mp < 10 ? mp + 3 : mp - 9);
  int y = int(yoe + era * 400) + (m <= 2);
  return {y, m, d};
}

int DateTime::Year() const { return ToCivil().Year; }
int DateTime::Month() const { return ToCivil().Month; }
int DateTime::Day() const { return ToCivil().Day; }

int DateTime::DayOfYear() const {
  Civil c = ToCivil();
  return int(DaysFromCivil(c.Year, c.Month, c.Day) - DaysFromCivil(c.Year, 1, 1)) + 1;
}

DateTime DateTime::AddYears(int _years) const {
  Civil c = ToCivil();
  int year = std::clamp(c.Year + _years, 1, 9999);
  int day = std::min(c.Day, DaysInMonth(year, c.Month));
  // The dereference holds because the year is clamped and the day capped to its month; the time of
  // day is carried over.
  return DateTime(FromParts(year, c.Month, day)->ticks + ticks % TICKS_PER_DAY);
}

DateTime DateTime::AddTicks(int64_t _ticks) const {
  // Compares against the remaining room first, so the sum is not formed when it would pass the
  // last tick.
  if (_ticks > 0 && ticks > MAX_TICKS - _ticks) return DateTime(MAX_TICKS);
  if (_ticks < 0 && ticks < -_ticks) return DateTime(0);
  return DateTime(ticks + _ticks);
}

bool DateTime::IsLeapYear(int _year) { return (_year % 4 == 0 && _year % 100 != 0) || _year % 400 == 0; }

int DateTime::DaysInMonth(int _year, int _month) {
  static const int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (_month < 1 || _month > 12) return 0;
  return _month == 2 && IsLeapYear(_year) ? 29 : DAYS[_month - 1];
}

}  // namespace game
