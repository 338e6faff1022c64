#pragma once
// The command line of `dazzle`.
#include <optional>
#include <string>

struct Options {
  bool Headless = false;
  int ScreenWidth = 0, ScreenHeight = 0;  // 0: a phone-shaped portrait window that fits the desktop
  bool HasSafeArea = false;
  float SafeX = 0, SafeY = 0, SafeW = 0, SafeH = 0;
  float FixedDt = 0;  // 0: real time (1/60 under --script unless set)
  std::string DataDir;
  std::string Scene;  // a scene of the content's scenes/ to play on its own, without the game
  std::string Script;
  std::string ContentDir;  // empty: beside the executable, else the build's content folder
  std::string GalleryPermission;
  std::optional<unsigned> Seed;
  int MaxFrames = 0;  // stop after this many frames (0: run until quit)

  // Parses argv; on a bad argument returns false with a message in _error.
  bool Parse(int _argc, char** _argv, std::string& _error);
  static const char* Usage();
};
