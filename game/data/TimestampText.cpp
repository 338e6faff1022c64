/*
 * Writes timestamps as text and reads them back, in a culture's form, the fixed invariant form or,
 * for reading only, an ISO 8601 form. Format picks the culture's form only when that form is known
 * to read back. Parse tries the forms in an order that depends on the same flag and takes the
 * first that gives a real date. The fixed forms go through Cursor, the culture's through strftime
 * and strptime, which follow the current LC_TIME locale.
 */
#include "game/data/TimestampText.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace game {
namespace {

// The cast matters where char is signed: isspace is undefined for negative values, which bytes of
// non-ASCII text would give.
bool IsSpace(char _c) { return std::isspace(static_cast<unsigned char>(_c)) != 0; }

std::string_view Trim(std::string_view _s) {
  while (!_s.empty() && IsSpace(_s.front())) _s.remove_prefix(1);
  while (!_s.empty() && IsSpace(_s.back())) _s.remove_suffix(1);
  return _s;
}

// A forward-only reader over the text with the few token kinds the two fixed forms need.
struct Cursor {
  std::string_view Text;
  size_t At = 0;

  bool Done() const { return At == Text.size(); }
  // Reads at most _maxDigits digits and fails if another digit follows, so "123" is not taken as
  // 12 when two are allowed. A failure does not move the cursor back, so callers give up on the
  // text.
  bool Number(int _minDigits, int _maxDigits, int& _value) {
    int digits = 0;
    _value = 0;
    while (At < Text.size() && digits < _maxDigits && std::isdigit(static_cast<unsigned char>(Text[At]))) {
      _value = _value * 10 + (Text[At++] - '0');
      ++digits;
    }
    return digits >= _minDigits && !(At < Text.size() && std::isdigit(static_cast<unsigned char>(Text[At])));
  }
  // The cursor stays put on a mismatch, which lets ParseIso8601 try 'T' and then a space.
  bool Literal(char _c) {
    if (At < Text.size() && Text[At] == _c) return ++At, true;
    return false;
  }
  bool Spaces() {
    size_t from = At;
    while (At < Text.size() && Text[At] == ' ') ++At;
    return At > from;
  }
};

std::tm ToTm(DateTime _t) {
  std::tm tm{};
  tm.tm_year = _t.Year() - 1900;
  tm.tm_mon = _t.Month() - 1;
  tm.tm_mday = _t.Day();
  tm.tm_hour = _t.Hour();
  tm.tm_min = _t.Minute();
  tm.tm_sec = _t.Second();
  // strftime takes the weekday and day of the year from these fields and does not work them out
  // from the date.
  tm.tm_wday = _t.DayOfWeek();
  tm.tm_yday = _t.DayOfYear() - 1;
  tm.tm_isdst = -1;
  return tm;
}

}  // namespace

std::string TimestampText::FormatInvariant(DateTime _t) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", _t.Month(), _t.Day(), _t.Year(), _t.Hour(),
                _t.Minute(), _t.Second());
  return text;
}

std::string TimestampText::Format(DateTime _t, const DateCulture& _culture) {
  if (!_culture.WritesCultureForm()) return FormatInvariant(_t);
  std::string text = FormatCulture(_t, _culture);
  return text.empty() ? FormatInvariant(_t) : text;
}

// Does not look at ReadsBack, because FromFormats calls this to find out whether the form reads
// back.
std::string TimestampText::FormatCulture(DateTime _t, const DateCulture& _culture) {
  if (_culture.Invariant) return FormatInvariant(_t);
  std::tm tm = ToTm(_t);
  std::string format = _culture.DateFormat + " " + _culture.TimeFormat;
  char text[256];
  // strftime returns 0 when the result does not fit, which gives an empty string; Format then
  // falls back to the invariant form.
  size_t n = std::strftime(text, sizeof text, format.c_str(), &tm);
  return std::string(text, n);
}

std::optional<DateTime> TimestampText::ParseInvariant(std::string_view _text) {
  Cursor c{Trim(_text)};
  int month, day, year, hour = 0, minute = 0, second = 0;
  if (!c.Number(1, 2, month) || !c.Literal('/') || !c.Number(1, 2, day) || !c.Literal('/') || !c.Number(1, 4, year))
    return std::nullopt;
  // The time may be left out altogether, so "1/5/2023" is midnight on 5 January, but a time that
  // is started must be complete.
  if (!c.Done() && (!c.Spaces() || !c.Number(1, 2, hour) || !c.Literal(':') || !c.Number(2, 2, minute) ||
                    !c.Literal(':') || !c.Number(2, 2, second) || !c.Done()))
    return std::nullopt;
  return DateTime::FromParts(year, month, day, hour, minute, second);
}

std::optional<DateTime> TimestampText::ParseIso8601(std::string_view _text) {
  Cursor c{Trim(_text)};
  int year, month, day, hour = 0, minute = 0, second = 0, millisecond = 0;
  if (!c.Number(4, 4, year) || !c.Literal('-') || !c.Number(2, 2, month) || !c.Literal('-') || !c.Number(2, 2, day))
    return std::nullopt;
  if (!c.Done()) {
    if (!(c.Literal('T') || c.Literal(' ')) || !c.Number(2, 2, hour) || !c.Literal(':') || !c.Number(2, 2, minute) ||
        !c.Literal(':') || !c.Number(2, 2, second))
      return std::nullopt;
    if (c.Literal('.')) {
      int fraction = 0, digits = 0;
      // Up to seven fraction digits are accepted and the first three kept: ".5" is scaled to 500
      // and ".1234567" gives 123. An eighth digit stays unread and fails the Done check.
      for (; !c.Done() && std::isdigit(static_cast<unsigned char>(c.Text[c.At])) && digits < 7; ++digits, ++c.At)
        if (digits < 3) fraction = fraction * 10 + (c.Text[c.At] - '0');
      if (digits == 0) return std::nullopt;
      for (int d = digits; d < 3; ++d) fraction *= 10;
      millisecond = fraction;
    }
    if (!c.Done()) return std::nullopt;  // time-zone suffixes would need a conversion this form does not make
  }
  return DateTime::FromParts(year, month, day, hour, minute, second, millisecond);
}

std::optional<DateTime> TimestampText::ParseCulture(std::string_view _text, const DateCulture& _culture) {
  if (_culture.Invariant) return ParseInvariant(_text);
  std::string text(Trim(_text));
  std::string format = _culture.DateFormat + " " + _culture.TimeFormat;
  std::tm tm{};
  // strptime sets only the fields its format names; a day left at 0 would be refused by FromParts.
  tm.tm_mday = 1;
  const char* end = strptime(text.c_str(), format.c_str(), &tm);
  // strptime may stop before the end of the text, so anything but white space after that point is
  // a failure.
  if (!end || !Trim(end).empty()) return std::nullopt;
  return DateTime::FromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

std::optional<DateTime> TimestampText::Parse(std::string_view _text, const DateCulture& _culture) {
  if (_culture.Invariant) {
    if (auto t = ParseInvariant(_text)) return t;
  } else if (_culture.ReadsBack) {
    // The culture's form goes first because a day-first text can fit both: "05/11/2023 10:00:00"
    // is 5 November there but 11 May in the invariant form.
    if (auto t = ParseCulture(_text, _culture)) return t;
    if (auto t = ParseInvariant(_text)) return t;
  } else {
    // "Never" first: in a culture with 12-hour times and no AM/PM markers it has the independent
    // form's shape and would read as noon of year 1.
    std::string_view never = Trim(_culture.NeverText);
    if (!never.empty() && Trim(_text) == never) return DateTime::MinValue();
    // Here the invariant form goes first, since it is what Format writes for such a culture.
    if (auto t = ParseInvariant(_text)) return t;
    if (auto t = ParseCulture(_text, _culture)) return t;
  }
  return ParseIso8601(_text);
}

}  // namespace game
