#pragma once
// The splitting and number rules shared by the lock and transparency tables.
//
// Lines are split at every line feed, parts at every comma, tokens at every single space (so two
// spaces in a row make an empty token, which is an error). Trimming removes ASCII white space,
// the carriage return of a CR LF line end included. Numbers are culture-independent: an optional
// sign and decimal digits, and for opacities an optional fraction and exponent.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class TableParsing {
 public:
  static std::vector<std::string_view> Split(std::string_view _text, char _separator);
  static std::string_view Trim(std::string_view _text);
  // A leading UTF-8 byte-order mark is not part of the first category name.
  static std::string_view WithoutByteOrderMark(std::string_view _text);
  static std::optional<int> ParseInt(std::string_view _token);
  static std::optional<float> ParseFloat(std::string_view _token);
  // "<kind> table "<name>", line <n>: <what>"
  static std::string Where(std::string_view _kind, std::string_view _table, size_t _line, std::string_view _what);
};

}  // namespace game
