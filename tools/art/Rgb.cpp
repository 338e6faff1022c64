#include "tools/art/Rgb.h"

#include <cstdlib>
#include <cstring>

namespace tools {

Rgb Rgb::Hex(const char* _hex) {
  auto hex = [&](int i) {
    char s[3] = {_hex[i], _hex[i + 1], 0};
    return double(std::strtol(s, nullptr, 16)) / 255.0;
  };
  Rgb c{hex(1), hex(3), hex(5), 1};
  if (std::strlen(_hex) >= 9) c.a = hex(7);
  return c;
}

Rgb Rgb::Outline() const {
  double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  // Push away from grey a little before darkening, so pale fills keep a coloured edge.
  double k = mx > mn ? 0.25 : 0;
  Rgb s{r + (r - mn) * k, g + (g - mn) * k, b + (b - mn) * k, a};
  s.r = std::clamp(s.r, 0.0, 1.0);
  s.g = std::clamp(s.g, 0.0, 1.0);
  s.b = std::clamp(s.b, 0.0, 1.0);
  return s.Darker(0.5);
}

}  // namespace tools
