/*
 * Cuts table text into pieces and reads numbers from them. Split, Trim and WithoutByteOrderMark
 * return views into the caller's text, which must outlive them; the number readers give nullopt
 * unless the whole trimmed token is a number.
 */
#include "game/data/TableParsing.h"

#include <charconv>
#include <cmath>

namespace game {

// Empty pieces are kept: "a,,b" gives three parts and an empty text gives one, so callers can read
// element 0 unchecked.
std::vector<std::string_view> TableParsing::Split(std::string_view _text, char _separator) {
  std::vector<std::string_view> parts;
  size_t from = 0;
  for (;;) {
    size_t at = _text.find(_separator, from);
    parts.push_back(_text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

std::string_view TableParsing::Trim(std::string_view _text) {
  const char* SPACE = " \t\r\n\v\f";
  size_t from = _text.find_first_not_of(SPACE);
  if (from == std::string_view::npos) return {};
  return _text.substr(from, _text.find_last_not_of(SPACE) - from + 1);
}

std::string_view TableParsing::WithoutByteOrderMark(std::string_view _text) {
  if (_text.substr(0, 3) == "\xEF\xBB\xBF") _text.remove_prefix(3);
  return _text;
}

std::optional<int> TableParsing::ParseInt(std::string_view _token) {
  _token = Trim(_token);
  // from_chars does not accept a leading plus, so one is removed here; a second one is refused
  // below.
  if (!_token.empty() && _token[0] == '+') _token.remove_prefix(1);
  if (_token.empty() || _token[0] == '+') return std::nullopt;
  int value = 0;
  auto r = std::from_chars(_token.data(), _token.data() + _token.size(), value);
  // The end pointer check refuses "12x", where from_chars stops after 12; a value too large for
  // int fails through the error code.
  if (r.ec != std::errc() || r.ptr != _token.data() + _token.size()) return std::nullopt;
  return value;
}

std::optional<float> TableParsing::ParseFloat(std::string_view _token) {
  _token = Trim(_token);
  if (!_token.empty() && _token[0] == '+') _token.remove_prefix(1);
  // from_chars would take "nan" and "inf"; an opacity is a plain number.
  if (_token.empty() || _token.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return std::nullopt;
  float value = 0;
  auto r = std::from_chars(_token.data(), _token.data() + _token.size(), value);
  if (r.ec != std::errc() || r.ptr != _token.data() + _token.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string TableParsing::Where(std::string_view _kind, std::string_view _table, size_t _line, std::string_view _what) {
  return std::string(_kind) + " table \"" + std::string(_table) + "\", line " + std::to_string(_line) + ": " +
         std::string(_what);
}

}  // namespace game
