#include "app/Options.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

bool ParseSize(const std::string& _s, int& _w, int& _h) {
  return std::sscanf(_s.c_str(), "%dx%d", &_w, &_h) == 2 && _w > 0 && _h > 0 && _w <= 16384 && _h <= 16384;
}

}  // namespace

const char* Options::Usage() {
  return "usage: dazzle [--headless] [--screen WxH] [--safe-area X,Y,W,H] [--fixed-dt SECONDS]\n"
         "              [--data-dir DIR] [--seed N] [--script FILE] [--frames N] [--content DIR] [--scene NAME]\n"
         "              [--gallery-permission granted|denied|should-ask]\n";
}

bool Options::Parse(int _argc, char** _argv, std::string& _error) {
  for (int i = 1; i < _argc; ++i) {
    std::string_view a = _argv[i];
    auto value = [&](std::string& _out) {
      if (i + 1 >= _argc) {
        _error = std::string(a) + " needs a value";
        return false;
      }
      _out = _argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      Headless = true;
    } else if (a == "--screen") {
      if (!value(v)) return false;
      if (!ParseSize(v, ScreenWidth, ScreenHeight)) return _error = "--screen expects WxH, e.g. 1080x1920", false;
    } else if (a == "--safe-area") {
      if (!value(v)) return false;
      if (std::sscanf(v.c_str(), "%f,%f,%f,%f", &SafeX, &SafeY, &SafeW, &SafeH) != 4 || SafeW <= 0 || SafeH <= 0)
        return _error = "--safe-area expects X,Y,W,H", false;
      HasSafeArea = true;
    } else if (a == "--fixed-dt") {
      if (!value(v)) return false;
      FixedDt = std::strtof(v.c_str(), nullptr);
      if (!(FixedDt > 0 && FixedDt <= 1)) return _error = "--fixed-dt expects seconds between 0 and 1", false;
    } else if (a == "--data-dir") {
      if (!value(DataDir)) return false;
    } else if (a == "--content") {
      if (!value(ContentDir)) return false;
    } else if (a == "--scene") {
      if (!value(Scene)) return false;
    } else if (a == "--script") {
      if (!value(Script)) return false;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      Seed = unsigned(std::strtoul(v.c_str(), nullptr, 10));
    } else if (a == "--frames") {
      if (!value(v)) return false;
      MaxFrames = std::atoi(v.c_str());
    } else if (a == "--gallery-permission") {
      if (!value(GalleryPermission)) return false;
      if (GalleryPermission != "granted" && GalleryPermission != "denied" && GalleryPermission != "should-ask")
        return _error = "--gallery-permission expects granted, denied or should-ask", false;
    } else if (a == "--help" || a == "-h") {
      _error = "";
      return false;
    } else {
      _error = "unknown argument " + std::string(a);
      return false;
    }
  }
  return true;
}
