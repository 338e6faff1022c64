#pragma once
// Excerpt: a piece of outside text (a script line, a path) made fit to quote in a one-line message.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// At most about _max characters of _text: control bytes and DEL become \xNN escapes (so a message stays
// one line and cannot drive the terminal), and a longer text is cut, never inside a UTF-8 sequence, with
// "..." marking the cut.
std::string Excerpt(std::string_view _text, size_t _max = 80);

}  // namespace engine
