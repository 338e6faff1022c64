#pragma once
// The command line of `dazzle`.
//
// Every value is checked whole: a number is read with std::from_chars over the entire argument, must be
// finite and in its range, and a flag that takes a value refuses an empty one. A bad argument is a
// usage error naming the flag; main prints it and exits with 2, so a typo never becomes a default.
#include <functional>
#include <optional>
#include <string>

struct Options {
  static constexpr int MAX_SCREEN_SIDE = 16384;
  static constexpr int MAX_FRAMES = 1000000000;

  bool Headless = false;
  bool Help = false;  // --help: print HelpText() and exit 0
  int ScreenWidth = 0, ScreenHeight = 0;  // 0: a phone-shaped portrait window that fits the desktop
  bool HasSafeArea = false;
  float SafeX = 0, SafeY = 0, SafeW = 0, SafeH = 0;
  float FixedDt = 0;  // 0: real time (1/60 under --script unless set or --real-time)
  bool RealTime = false;  // --real-time: a script plays on the clock, paced and resting as a normal run
  std::string DataDir;
  std::string Scene;  // a scene of the content's scenes/ to play on its own, without the game
  std::string Script;
  std::string ContentDir;  // empty: beside the executable, else the build's content folder
  std::string GalleryPermission;
  std::optional<unsigned> Seed;
  int MaxFrames = 0;  // stop after this many frames (0: run until quit)
  static constexpr int MAX_MONKEY_SECONDS = 86400;
  int MonkeySeconds = 0;  // --monkey: a seeded random player plays this long (0: none)

  // Parses argv; on a bad argument returns false with a message naming the flag in _error.
  bool Parse(int _argc, const char* const* _argv, std::string& _error);
  // The frame step the run plays with: 0 for real time (no script, or --real-time), else the fixed step.
  float FrameStep() const;
  // "" when the safe area (if any) lies inside a _width x _height screen, else the usage error. Parse
  // checks it when --screen is given; otherwise main checks it once the screen is open.
  std::string CheckSafeArea(int _width, int _height) const;

  // Reads an environment variable (null when unset); tests pass their own.
  using Environment = std::function<const char*(const char*)>;
  // "" when a window can open (or none is needed), else the one line that says why not: without
  // --headless, on a desktop system with neither DISPLAY nor WAYLAND_DISPLAY and no SDL_VIDEODRIVER
  // asking for another driver (SDL would quietly draw offscreen instead).
  std::string CheckDisplay(const Environment& _env) const;

  // One line pointing at --help, after a usage error.
  static const char* Usage();
  // Every flag with its meaning.
  static const char* HelpText();
};
