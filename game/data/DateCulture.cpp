#include "game/data/DateCulture.h"

#include <langinfo.h>
#include <locale.h>

#include <mutex>
#include <optional>

#include "game/data/DateTime.h"
#include "game/data/TimestampText.h"

namespace game {
namespace {

DateCulture Make(const std::string& _locale) {
  if (_locale == "C" || _locale == "POSIX" || _locale.rfind("C.", 0) == 0) return DateCulture::InvariantCulture();
  const char* date = nl_langinfo(D_FMT);
  const char* time = nl_langinfo(T_FMT);
  if (!date || !*date || !time || !*time) return DateCulture::InvariantCulture();
  return DateCulture::FromFormats(date, time);
}

}  // namespace

DateCulture DateCulture::FromFormats(std::string _dateFormat, std::string _timeFormat) {
  for (size_t at = _dateFormat.find("%y"); at != std::string::npos; at = _dateFormat.find("%y", at + 2))
    _dateFormat[at + 1] = 'Y';
  DateCulture culture{false, std::move(_dateFormat), std::move(_timeFormat)};
  // "Never", and an afternoon whose day is above 12: a 12-hour form that loses the afternoon, a two-digit
  // year, a swapped day and month or a form the parser does not know all show in one of the two.
  const DateTime probes[] = {DateTime::MinValue(), *DateTime::FromParts(2023, 11, 25, 15, 4, 5)};
  for (DateTime probe : probes)
    if (TimestampText::ParseCulture(TimestampText::FormatCulture(probe, culture), culture) != probe)
      culture.ReadsBack = false;
  if (!culture.ReadsBack) culture.NeverText = TimestampText::FormatCulture(DateTime::MinValue(), culture);
  return culture;
}

DateCulture DateCulture::Current() {
  const char* name = setlocale(LC_TIME, nullptr);
  std::string locale = name ? name : "C";
  // One culture per process in the game (LC_TIME is set once at start); tests switch locales and get
  // the culture of each made afresh.
  static std::mutex mutex;
  static std::string madeFor;
  static std::optional<DateCulture> made;
  std::lock_guard lock(mutex);
  if (!made || madeFor != locale) {
    made = Make(locale);
    madeFor = locale;
  }
  return *made;
}

}  // namespace game
