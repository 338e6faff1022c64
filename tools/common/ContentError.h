#pragma once
// A fault in authored content or in the bake, reported as "file:line: message" so an author can jump
// straight to it. Line 0 means the fault concerns the whole file.
#include <stdexcept>
#include <string>

namespace tools {

class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& _file, int _line, const std::string& _message)
      : std::runtime_error(Format(_file, _line, _message)), File(_file), Line(_line) {}

  static std::string Format(const std::string& _file, int _line, const std::string& _message) {
    if (_line > 0) return _file + ":" + std::to_string(_line) + ": " + _message;
    return _file + ": " + _message;
  }

  std::string File;
  int Line;
};

}  // namespace tools
