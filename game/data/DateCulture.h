#pragma once
// How the device's culture writes a date and a time, the form the save file's timestamps are kept in.
//
// Current() follows the C library's LC_TIME locale: its short date (D_FMT) and its time (T_FMT)
// formats. The C and POSIX locales have no culture of their own and use the culture-independent form
// "MM/dd/yyyy HH:mm:ss". A two-digit year (%y) is widened to four: a two-digit year cannot hold the
// minimum date, year 1, which the save file uses for "never".
#include <string>

namespace game {

struct DateCulture {
  bool Invariant = true;
  std::string DateFormat;  // strftime/strptime forms, used when not Invariant
  std::string TimeFormat;

  static DateCulture Current();
  static DateCulture InvariantCulture() { return {}; }
  static DateCulture FromFormats(std::string _dateFormat, std::string _timeFormat);
};

}  // namespace game
