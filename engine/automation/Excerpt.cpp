#include "engine/automation/Excerpt.h"

#include <cstdio>

namespace engine {

std::string Excerpt(std::string_view _text, size_t _max) {
  std::string out;
  size_t shown = 0;
  for (char ch : _text) {
    auto c = static_cast<unsigned char>(ch);
    bool control = c < 0x20 || c == 0x7f;
    // A UTF-8 continuation byte belongs to the character before it: it takes no room of its own, and a
    // cut only ever happens before a leading byte.
    size_t width = control ? 4 : ((c & 0xC0) == 0x80 ? 0 : 1);
    if (width > 0 && shown + width > _max) return out + "...";
    if (control) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += ch;
    }
    shown += width;
  }
  return out;
}

}  // namespace engine
