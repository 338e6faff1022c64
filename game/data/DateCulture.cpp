#include "game/data/DateCulture.h"

#include <langinfo.h>
#include <locale.h>

#include <string_view>

namespace game {

DateCulture DateCulture::FromFormats(std::string _dateFormat, std::string _timeFormat) {
  for (size_t at = _dateFormat.find("%y"); at != std::string::npos; at = _dateFormat.find("%y", at + 2))
    _dateFormat[at + 1] = 'Y';
  return {false, std::move(_dateFormat), std::move(_timeFormat)};
}

DateCulture DateCulture::Current() {
  const char* name = setlocale(LC_TIME, nullptr);
  std::string_view locale = name ? name : "C";
  if (locale == "C" || locale == "POSIX" || locale.substr(0, 2) == "C.") return InvariantCulture();
  const char* date = nl_langinfo(D_FMT);
  const char* time = nl_langinfo(T_FMT);
  if (!date || !*date || !time || !*time) return InvariantCulture();
  return FromFormats(date, time);
}

}  // namespace game
