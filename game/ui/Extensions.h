#pragma once
// Rich-text helpers the game uses to tint names and numbers in labels and log lines.
#include <string>

namespace game {

struct Extensions {
  // "<color=\"cyan\">12</color>"
  static std::string Color(const std::string& _string, const std::string& _color) {
    return "<color=\"" + _color + "\">" + _string + "</color>";
  }
  static std::string Color(long long _number, const std::string& _color) { return Color(std::to_string(_number), _color); }
  // "<align=\"center\">text</align>"
  static std::string Align(const std::string& _string, const std::string& _alignment) {
    return "<align=\"" + _alignment + "\">" + _string + "</align>";
  }
};

}  // namespace game
