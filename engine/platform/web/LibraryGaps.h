#pragma once
// What the browser build's libc++ (emscripten 3.1.6, libc++ 13) lacks of C++20, and a clash with its C
// library. Included into every file of that build by the compiler (cmake/Web.cmake).
//   - PAGE_SIZE: limits.h defines it as a macro (the WebAssembly page); the game uses the name for its
//     own constants. It is included here once, so the macro is gone for every later include.
//   - make_unique_for_overwrite.
//   - floating-point to_chars and from_chars (only the integer ones are there).
//
// to_chars and from_chars keep the standard's contract as the standard's: no locale, no leading space or '+', the shortest text that reads
// back to the same value when no precision is given, errc::value_too_large when the buffer is short,
// errc::result_out_of_range when a parsed value overflows. WebAssembly's C library works in the "C"
// locale only, so snprintf and strtod already use '.' and never a grouping character.
#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <climits>
#include <memory>
#include <system_error>
#include <type_traits>

#undef PAGE_SIZE

namespace std {

template <class T>
  requires(!is_array_v<T>)
inline unique_ptr<T> make_unique_for_overwrite() {
  return unique_ptr<T>(new T);
}
template <class T>
  requires is_unbounded_array_v<T>
inline unique_ptr<T> make_unique_for_overwrite(size_t _n) {
  return unique_ptr<T>(new remove_extent_t<T>[_n]);
}
namespace dazzle_charconv {

template <typename T>
inline T Parse(const char* _text, char** _end) {
  if constexpr (sizeof(T) == sizeof(float)) return std::strtof(_text, _end);
  else return std::strtod(_text, _end);
}

template <typename T>
inline from_chars_result FromChars(const char* _first, const char* _last, T& _value, chars_format _fmt) {
  // strtod needs a terminated text and takes forms from_chars refuses (space, '+', hex, "0x").
  char buffer[128];
  size_t n = size_t(_last - _first);
  if (n == 0 || *_first == '+' || *_first == ' ' || (*_first >= '\t' && *_first <= '\r')) return {_first, errc::invalid_argument};
  if (n >= sizeof buffer) n = sizeof buffer - 1;
  std::memcpy(buffer, _first, n);
  buffer[n] = 0;
  const char* digits = buffer[0] == '-' ? buffer + 1 : buffer;
  if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) n = size_t(digits - buffer) + 1;  // "0" only
  buffer[n] = 0;
  if (_fmt == chars_format::fixed)
    if (char* e = std::strpbrk(buffer, "eE")) *e = 0;
  errno = 0;
  char* end = nullptr;
  T value = Parse<T>(buffer, &end);
  if (end == buffer) return {_first, errc::invalid_argument};
  const char* ptr = _first + (end - buffer);
  if (errno == ERANGE && std::isinf(value)) return {ptr, errc::result_out_of_range};
  _value = value;
  return {ptr, errc{}};
}

template <typename T>
inline to_chars_result ToChars(char* _first, char* _last, T _value, const char* _conversion, int _precision) {
  char buffer[512];
  int n = 0;
  if (_precision >= 0) {
    n = std::snprintf(buffer, sizeof buffer, _conversion, _precision, double(_value));
  } else {
    // The shortest text that reads back to the same value.
    const int most = sizeof(T) == sizeof(float) ? 9 : 17;
    const bool fixed = _conversion[3] == 'f';
    for (int p = fixed ? 0 : 1; p <= (fixed ? 400 : most); ++p) {
      n = std::snprintf(buffer, sizeof buffer, _conversion, p, double(_value));
      if (n <= 0 || size_t(n) >= sizeof buffer || std::isnan(_value) || std::isinf(_value)) break;
      if (Parse<T>(buffer, nullptr) == _value) break;
    }
  }
  if (n < 0 || size_t(n) >= sizeof buffer || n > _last - _first) return {_last, errc::value_too_large};
  std::memcpy(_first, buffer, size_t(n));
  return {_first + n, errc{}};
}

inline const char* Conversion(chars_format _fmt) {
  switch (_fmt) {
    case chars_format::fixed: return "%.*f";
    case chars_format::scientific: return "%.*e";
    default: return "%.*g";
  }
}

}  // namespace dazzle_charconv

inline from_chars_result from_chars(const char* _first, const char* _last, float& _value,
                                    chars_format _fmt = chars_format::general) {
  return dazzle_charconv::FromChars(_first, _last, _value, _fmt);
}
inline from_chars_result from_chars(const char* _first, const char* _last, double& _value,
                                    chars_format _fmt = chars_format::general) {
  return dazzle_charconv::FromChars(_first, _last, _value, _fmt);
}
inline to_chars_result to_chars(char* _first, char* _last, float _value) {
  return dazzle_charconv::ToChars(_first, _last, _value, "%.*g", -1);
}
inline to_chars_result to_chars(char* _first, char* _last, double _value) {
  return dazzle_charconv::ToChars(_first, _last, _value, "%.*g", -1);
}
inline to_chars_result to_chars(char* _first, char* _last, float _value, chars_format _fmt) {
  return dazzle_charconv::ToChars(_first, _last, _value, dazzle_charconv::Conversion(_fmt), -1);
}
inline to_chars_result to_chars(char* _first, char* _last, double _value, chars_format _fmt) {
  return dazzle_charconv::ToChars(_first, _last, _value, dazzle_charconv::Conversion(_fmt), -1);
}
inline to_chars_result to_chars(char* _first, char* _last, float _value, chars_format _fmt, int _precision) {
  return dazzle_charconv::ToChars(_first, _last, _value, dazzle_charconv::Conversion(_fmt), _precision);
}
inline to_chars_result to_chars(char* _first, char* _last, double _value, chars_format _fmt, int _precision) {
  return dazzle_charconv::ToChars(_first, _last, _value, dazzle_charconv::Conversion(_fmt), _precision);
}

}  // namespace std
#endif
