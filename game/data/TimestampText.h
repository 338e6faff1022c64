#pragma once
// The text form of the save file's timestamps.
//
// Written in the current culture's short date and long time where that text reads back exactly (see
// DateCulture), elsewhere in the culture-independent form "MM/dd/yyyy HH:mm:ss" (what the C locale
// writes). Read, where the culture's form is written, with the culture first, then the independent
// form (what a file from a device in another culture may hold), then ISO 8601 ("yyyy-MM-ddTHH:mm:ss",
// optional fraction). Where the independent form is written it is read first, so that a culture's
// parser cannot misread it (a day-first or 12-hour one would), then the culture's form that older
// builds wrote (its "never" read as never), then ISO 8601. Anything else is not a timestamp: Parse
// returns nullopt and the caller decides.
#include <optional>
#include <string>
#include <string_view>

#include "game/data/DateCulture.h"
#include "game/data/DateTime.h"

namespace game {

class TimestampText {
 public:
  static std::string Format(DateTime _time, const DateCulture& _culture = DateCulture::Current());
  static std::optional<DateTime> Parse(std::string_view _text, const DateCulture& _culture = DateCulture::Current());

  // Each form on its own, for tests and for callers that know which one they hold.
  static std::string FormatInvariant(DateTime _time);
  // The culture's form whether or not it reads back (what older builds wrote); empty when the C
  // library cannot write it.
  static std::string FormatCulture(DateTime _time, const DateCulture& _culture);
  static std::optional<DateTime> ParseInvariant(std::string_view _text);
  static std::optional<DateTime> ParseIso8601(std::string_view _text);
  static std::optional<DateTime> ParseCulture(std::string_view _text, const DateCulture& _culture);
};

}  // namespace game
