#pragma once
// IoResult<T>: a value or an IoError. IoResult<void> (IoStatus) is success or an IoError.
//
// Deliberately small: Ok(), Value(), Error(), and a bool conversion. Value() on a failed result is a
// programming error and aborts, rather than handing out an empty object that would hide the failure.
#include <cstdlib>
#include <optional>
#include <utility>

#include "engine/io/IoError.h"

namespace engine {

template <class T>
class [[nodiscard]] IoResult {
 public:
  IoResult(T _value) : value(std::move(_value)) {}
  IoResult(IoError _error) : error(std::move(_error)) {}
  static IoResult Fail(IoErrorCode _code, std::string _message) { return IoResult(IoError{_code, std::move(_message)}); }

  bool Ok() const { return value.has_value(); }
  explicit operator bool() const { return Ok(); }
  IoErrorCode Code() const { return Ok() ? IoErrorCode::None : error.Code; }
  const IoError& Error() const { return error; }

  T& Value() & { Check(); return *value; }
  const T& Value() const& { Check(); return *value; }
  T&& Value() && { Check(); return std::move(*value); }

 private:
  void Check() const {
    if (!value) std::abort();
  }
  std::optional<T> value;
  IoError error;
};

template <>
class [[nodiscard]] IoResult<void> {
 public:
  IoResult() = default;
  IoResult(IoError _error) : error(std::move(_error)) {}
  static IoResult Fail(IoErrorCode _code, std::string _message) { return IoResult(IoError{_code, std::move(_message)}); }

  bool Ok() const { return error.Code == IoErrorCode::None; }
  explicit operator bool() const { return Ok(); }
  IoErrorCode Code() const { return error.Code; }
  const IoError& Error() const { return error; }

 private:
  IoError error;
};

using IoStatus = IoResult<void>;

}  // namespace engine
