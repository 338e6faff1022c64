#pragma once
// How the device's culture writes a date and a time, the form the save file's timestamps are kept in.
//
// Current() follows the C library's LC_TIME locale: its short date (D_FMT) and its time (T_FMT)
// formats. The C and POSIX locales have no culture of their own and use the culture-independent form
// "MM/dd/yyyy HH:mm:ss". A two-digit year (%y) is widened to four: a two-digit year cannot hold the
// minimum date, year 1, which the save file uses for "never".
//
// Not every culture's text parses back through the C library: a zone name (%Z) that the parser takes
// for a word and so swallows the hour, an empty %z, empty AM/PM markers that turn 15:04 into 03:04, a
// two-digit year in the locale's own digits (%Oy: year 1 reads back as 2001), a century in them (%OC)
// that the parser does not know, times without seconds. So a culture is tried once when it is made,
// with the minimum date and an afternoon whose day cannot pass for a month; one that does not give
// both back exactly has ReadsBack false and the timestamps are written in the invariant form instead.
// Current() makes the culture once per LC_TIME locale, so the try costs nothing after the first call.
#include <string>

namespace game {

struct DateCulture {
  bool Invariant = true;
  std::string DateFormat;  // strftime/strptime forms, used when not Invariant
  std::string TimeFormat;
  // The culture's own text reads back as the same date and time. When not, timestamps are written in
  // the invariant form, and the culture's form is only read (files written by older builds hold it).
  bool ReadsBack = true;
  // What the culture writes for the minimum date, kept when it does not read back: an older build
  // wrote it for "never", and the culture's parser may take it for a real date (2001, or noon of year 1).
  std::string NeverText;

  bool WritesCultureForm() const { return !Invariant && ReadsBack; }

  static DateCulture Current();
  static DateCulture InvariantCulture() { return {}; }
  // Tries the forms under the current LC_TIME locale (month names and AM/PM markers come from it).
  static DateCulture FromFormats(std::string _dateFormat, std::string _timeFormat);
};

}  // namespace game
