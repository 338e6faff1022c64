#pragma once
// MessageLines: the lines of an authored message text, one bubble's words per line. Lines that hold
// nothing (a file's final line feed, a blank line between lines) are dropped, so a bubble is never
// empty; a carriage return before a line feed is dropped too.
#include <string>
#include <string_view>
#include <vector>

namespace game {

std::vector<std::string> MessageLinesOf(std::string_view _text);

// One line of the text asset at _address, each with the same chance; "" (logged, naming _address and
// _owner) when it cannot be read or holds no line.
std::string RandomMessageLine(const std::string& _address, const std::string& _owner);

}  // namespace game
