// Sections: reading numbers whole; the help text; parsing; checks against the screen and the system.
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <system_error>

namespace {

// ---- reading numbers whole ----

// The whole of _text as a whole number in [_min, _max]: no sign unless _min is negative, no blanks, no
// trailing characters.
template <typename T>
bool ReadWhole(std::string_view _text, T _min, T _max, T& _out) {
  if (_text.empty()) return false;
  T value{};
  // from_chars stops at the first character it cannot use, so success alone is not enough: "12px"
  // reads 12 and leaves end at the p, which the next line turns down. A number too big for T sets
  // ec instead of wrapping round, and a leading plus is refused.
  auto [end, ec] = std::from_chars(_text.data(), _text.data() + _text.size(), value);
  if (ec != std::errc() || end != _text.data() + _text.size()) return false;
  if (value < _min || value > _max) return false;
  // Written only after every check has passed, so a refused text leaves the caller's value as it
  // was.
  _out = value;
  return true;
}

// The whole of _text as a finite number (decimal or exponent form; no "inf", "nan" or hexadecimal).
bool ReadFloat(std::string_view _text, float& _out) {
  if (_text.empty()) return false;
  float value = 0;
  // The general format takes both "0.5" and "5e-1". It also reads "inf" and "nan", which is why
  // isfinite is tested below, while "0x10" stops after the 0 and fails the end test.
  auto [end, ec] = std::from_chars(_text.data(), _text.data() + _text.size(), value, std::chars_format::general);
  if (ec != std::errc() || end != _text.data() + _text.size() || !std::isfinite(value)) return false;
  _out = value;
  return true;
}

// "WxH" with both sides in 1..MAX_SCREEN_SIDE.
bool ReadSize(std::string_view _text, int& _w, int& _h) {
  // Splits at the first x: "1080x1920" gives "1080" and "1920". A second x stays in the height's
  // text and fails there, and a missing side is an empty text, which ReadWhole refuses.
  size_t x = _text.find('x');
  if (x == std::string_view::npos) return false;
  return ReadWhole(_text.substr(0, x), 1, Options::MAX_SCREEN_SIDE, _w) &&
         ReadWhole(_text.substr(x + 1), 1, Options::MAX_SCREEN_SIDE, _h);
}

// "X,Y,W,H": four finite numbers.
bool ReadRect(std::string_view _text, float (&_out)[4]) {
  for (int i = 0; i < 4; ++i) {
    // The first three numbers end at a comma and the fourth takes all that is left. So "1,2,3"
    // fails for want of a third comma, and "1,2,3,4,5" fails because "4,5" is not one number.
    size_t comma = i < 3 ? _text.find(',') : _text.size();
    if (comma == std::string_view::npos) return false;
    if (!ReadFloat(_text.substr(0, comma), _out[i])) return false;
    _text.remove_prefix(i < 3 ? comma + 1 : comma);
  }
  return true;
}

std::string Quoted(std::string_view _text) { return "\"" + std::string(_text) + "\""; }

}  // namespace

// ---- the help text ----

const char* Options::Usage() { return "usage: dazzle [flags]   (dazzle --help lists them)\n"; }

const char* Options::HelpText() {
  // The limits and defaults in this text are typed by hand, so a change to a range in Parse or to
  // the step in FrameStep has to be repeated here.
  return "usage: dazzle [flags]\n"
         "Plays Dazzle Dress-Up in a window, or headless.\n"
         "\n"
         "  --headless            draw offscreen (SDL's offscreen driver with OpenGL, the software renderer as\n"
         "                        fallback); sound uses SDL's dummy driver\n"
         "  --screen WxH          the device screen to play (default: a 9:16 portrait window that fits the\n"
         "                        desktop; 1080x1920 headless)\n"
         "  --safe-area X,Y,W,H   a safe area inside it, in pixels from the bottom-left (default: the whole screen)\n"
         "  --data-dir DIR        the persistent data folder (default: SDL's per-user preference folder); a fresh\n"
         "                        folder is a new player\n"
         "  --gallery-permission granted|denied|should-ask\n"
         "                        force the gallery's answer, to play the refusal paths\n"
         "  --script FILE         play a script of player actions and exit with its result (0 passed, 1 failed,\n"
         "                        2 unreadable)\n"
         "  --fixed-dt SECONDS    every frame lasts exactly this long, above 0 and at most 1 (scripts default to\n"
         "                        1/60 s), and frames run back to back as fast as they can\n"
         "  --real-time           play a script on the clock: waits last real seconds, frames are paced to the\n"
         "                        display and the game rests while nothing changes, as in a normal run (not\n"
         "                        with --fixed-dt)\n"
         "  --monkey SECONDS      a seeded random player taps, drags, holds and presses back for that many seconds\n"
         "                        of game time (fixed steps, --seed repeats it), checking the game's invariants\n"
         "                        every frame; exits 0 when they held and the back key quit the game, else 1\n"
         "  --seed N              seed the random generator (0 to 4294967295), so a scripted run repeats\n"
         "  --frames N            stop after N frames (at least 1; in real time, N frame periods, rested ones\n"
         "                        included)\n"
         "  --content DIR         the baked content folder (default: next to the executable, else the build's)\n"
         "  --scene NAME          play one scene of the content on its own, without the game's start-up\n"
         "                        (--scene RenderTest shows the drawing check)\n"
         "  --help                this text\n"
         "\n"
         "Without --headless a window needs a display (DISPLAY or WAYLAND_DISPLAY). A bad flag or value exits\n"
         "with 2.\n";
}

// ---- parsing ----

bool Options::Parse(int _argc, const char* const* _argv, std::string& _error) {
  // Flags are read in order on top of the current fields, so when a flag with a value is repeated
  // the last one wins. An error returns at once and leaves the flags before it applied.
  for (int i = 1; i < _argc; ++i) {
    std::string_view flag = _argv[i];
    // Declared outside the lambdas because bad() quotes it: a branch must have its text in v
    // before it calls bad().
    std::string v;
    // The flag's value: present, not empty, and not the next flag (a forgotten value would otherwise
    // swallow it: "--data-dir --headless").
    auto value = [&](std::string& _out) {
      // Only a double dash marks the next flag. A value with a single dash gets through, so
      // "--safe-area -1,0,10,10" reaches its own check and gets the message about negative X and
      // Y.
      if (i + 1 >= _argc || std::string_view(_argv[i + 1]).starts_with("--")) {
        _error = std::string(flag) + " needs a value";
        return false;
      }
      // Moves the loop's own index on, so the value is not read again as an argument.
      _out = _argv[++i];
      if (_out.empty()) {
        _error = std::string(flag) + " needs a value, not an empty one";
        return false;
      }
      return true;
    };
    auto bad = [&](const std::string& _expected) {
      _error = std::string(flag) + " expects " + _expected + ", not " + Quoted(v);
      return false;
    };
    if (flag == "--headless") {
      Headless = true;
    } else if (flag == "--real-time") {
      RealTime = true;
    } else if (flag == "--help" || flag == "-h") {
      // Parsing goes on after this, so a bad flag later on the line is still an error and the help
      // is not printed.
      Help = true;
    } else if (flag == "--screen") {
      if (!value(v)) return false;
      if (!ReadSize(v, ScreenWidth, ScreenHeight))
        return bad("WxH with sides from 1 to " + std::to_string(MAX_SCREEN_SIDE) + ", e.g. 1080x1920");
    } else if (flag == "--safe-area") {
      if (!value(v)) return false;
      // Read into a local array first, so the four fields change together or not at all. Whether
      // the area fits the screen is left until after the loop, since --screen may come later.
      float r[4];
      if (!ReadRect(v, r) || r[0] < 0 || r[1] < 0 || !(r[2] > 0) || !(r[3] > 0))
        return bad("X,Y,W,H in pixels (X and Y not negative, W and H above 0)");
      SafeX = r[0], SafeY = r[1], SafeW = r[2], SafeH = r[3];
      HasSafeArea = true;
    } else if (flag == "--fixed-dt") {
      if (!value(v)) return false;
      // Zero is refused because a FixedDt of 0 means that no step was given, which is how
      // FrameStep reads it.
      if (!ReadFloat(v, FixedDt) || !(FixedDt > 0 && FixedDt <= 1)) return bad("seconds above 0 and at most 1");
    } else if (flag == "--data-dir") {
      if (!value(DataDir)) return false;
    } else if (flag == "--content") {
      if (!value(ContentDir)) return false;
    } else if (flag == "--scene") {
      if (!value(Scene)) return false;
    } else if (flag == "--script") {
      if (!value(Script)) return false;
    } else if (flag == "--monkey") {
      if (!value(v)) return false;
      if (!ReadWhole(v, 1, MAX_MONKEY_SECONDS, MonkeySeconds))
        return bad("a whole number of seconds of play from 1 to " + std::to_string(MAX_MONKEY_SECONDS));
    } else if (flag == "--seed") {
      if (!value(v)) return false;
      unsigned seed = 0;
      // The 0u makes ReadWhole work on unsigned, which the upper limit needs as it does not fit an
      // int. Seed is optional, so a given 0 stays distinct from no seed.
      if (!ReadWhole(v, 0u, 4294967295u, seed)) return bad("a whole number from 0 to 4294967295");
      Seed = seed;
    } else if (flag == "--frames") {
      if (!value(v)) return false;
      if (!ReadWhole(v, 1, MAX_FRAMES, MaxFrames)) return bad("a whole number of frames from 1 to " + std::to_string(MAX_FRAMES));
    } else if (flag == "--gallery-permission") {
      if (!value(GalleryPermission)) return false;
      // Copied so that bad() can quote it; value() wrote straight into the field.
      v = GalleryPermission;
      if (v != "granted" && v != "denied" && v != "should-ask") return bad("granted, denied or should-ask");
    } else if (flag.starts_with("-")) {
      _error = "unknown flag " + std::string(flag);
      return false;
    } else {
      _error = "unexpected argument " + Quoted(flag) + " (every value follows its flag)";
      return false;
    }
  }
  // Flags that exclude each other are compared only after the loop, so their order on the command
  // line does not matter.
  if (MonkeySeconds > 0 && !Script.empty()) {
    _error = "--monkey and --script exclude each other: a run is played by one of them";
    return false;
  }
  if (MonkeySeconds > 0 && RealTime) {
    _error = "--monkey plays in fixed steps, so a seed repeats it: leave out --real-time";
    return false;
  }
  if (RealTime && FixedDt > 0) {
    _error = "--real-time and --fixed-dt exclude each other: a run is on the clock or in fixed steps";
    return false;
  }
  // A width above 0 means --screen was given, as ReadSize accepts no side below 1.
  if (ScreenWidth > 0) {
    _error = CheckSafeArea(ScreenWidth, ScreenHeight);
    if (!_error.empty()) return false;
  }
  return true;
}

float Options::FrameStep() const {
  if (FixedDt > 0) return FixedDt;
  // The condition before the question mark is the whole "or". A plain run gives 0, --script or
  // --monkey alone gives 1/60, and --script with --real-time gives 0 again.
  return (Script.empty() && MonkeySeconds == 0) || RealTime ? 0.f : 1.f / 60.f;
}

// ---- checks against the screen and the system ----

std::string Options::CheckSafeArea(int _width, int _height) const {
  if (!HasSafeArea) return "";
  // Sums in double: two floats near the limit must not round into the screen.
  if (double(SafeX) + SafeW <= _width && double(SafeY) + SafeH <= _height) return "";
  char area[128];
  // %g keeps six significant digits, so the message can show a rounded figure: a width of 1080.001
  // is printed as 1080.
  std::snprintf(area, sizeof area, "%g,%g,%g,%g", SafeX, SafeY, SafeW, SafeH);
  return "--safe-area " + std::string(area) + " reaches outside the " + std::to_string(_width) + "x" +
         std::to_string(_height) + " screen";
}

std::string Options::CheckDisplay(const Environment& _env) const {
#if defined(__unix__) && !defined(__ANDROID__) && !defined(__APPLE__)
  // Neither case opens a window: headless draws offscreen, and main prints the help and exits.
  if (Headless || Help) return "";
  auto set = [&](const char* _name) {
    const char* v = _env(_name);
    // A variable that is set but empty counts as unset.
    return v && *v;
  };
  // SDL_VIDEODRIVER set by hand (offscreen in the tests, a framebuffer driver on a kiosk) is a choice.
  if (set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER")) return "";
  return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set): run with --headless to play without a window";
#else
  (void)_env;
  // On these systems the variables are not consulted, so a window that cannot open is reported by
  // main when it opens the screen.
  return "";
#endif
}
