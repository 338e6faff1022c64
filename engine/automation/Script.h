#pragma once
// An automation script: one command per line, played by ScriptRunner.
//
//   wait SECONDS                  game time (fixed steps), whatever the time scale
//   frames N
//   until PATH                    at most 10 s of game time, until an active object matches
//   until-gone PATH               ... until none does
//   tap PATH                      press and release at the centre of the object's rectangle
//   hold SECONDS PATH             press, keep pressed, release
//   drag DX DY SECONDS PATH       press at PATH, move by (DX, DY) design units (y up), release
//   back                          the back key
//   screenshot FILE               PNG of the whole screen
//   dump FILE                     JSON of the object tree
//   expect PROPERTY VALUE PATH    active, text, sprite, interactable, on, alpha, value, count
//   expect-log TEXT               a log line so far contains TEXT (colour tags stripped)
//   quit
//
// PATH and FILE are the rest of the line; VALUE is one word or a double-quoted string (\" and \\ inside);
// TEXT is the rest of the line, or a quoted string. "#" at the start of a line or after a blank starts a
// comment (outside quotes). A UTF-8 byte-order mark at the start is skipped. Parsing checks every line
// before anything runs; a bad line is an error that names the file and line and quotes at most about 80
// characters of what it found, control bytes escaped.
//
// Numbers are bounded, so that no line can run for ever: SECONDS up to MAX_SECONDS, N up to MAX_FRAMES,
// DX and DY within MAX_DRAG_DISTANCE design units.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/automation/ScriptCommand.h"

namespace engine {

class Script {
 public:
  static constexpr float MAX_SECONDS = 3600;
  static constexpr int MAX_FRAMES = 1000000;
  static constexpr float MAX_DRAG_DISTANCE = 10000;  // about five screen heights
  static constexpr int MAX_COUNT = 1000000;          // expect count
  static constexpr size_t MAX_FILE_BYTES = size_t(1) << 20;

  // False with _error set ("FILE:LINE: ...") for an unknown command or bad arguments.
  static bool Parse(const std::string& _text, const std::string& _fileName, Script& _out, std::string& _error);
  // As Parse, reading the file; an unreadable file (missing, not a regular file, above MAX_FILE_BYTES)
  // is an error too.
  static bool Load(const std::string& _path, Script& _out, std::string& _error);

  // The name given to Parse, control bytes escaped: it is only ever shown in messages.
  const std::string& FileName() const { return fileName; }
  const std::vector<ScriptCommand>& Commands() const { return commands; }
  // "FILE:LINE" of a command, for messages.
  std::string Where(const ScriptCommand& _c) const { return fileName + ":" + std::to_string(_c.Line); }

 private:
  std::string fileName;
  std::vector<ScriptCommand> commands;
};

}  // namespace engine
