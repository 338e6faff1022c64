#pragma once
// One parsed line of an automation script (see Script for the language).
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class ScriptVerb { Wait, Frames, Until, UntilGone, Tap, Hold, Drag, Back, Screenshot, Dump, Expect, ExpectLog, Quit };

enum class ExpectProperty { Active, Text, Sprite, Interactable, On, Alpha, Value, Count };

struct ScriptCommand {
  int Line = 0;
  std::string Source;  // the line as written, comment and outer blanks removed
  ScriptVerb Verb = ScriptVerb::Wait;
  float Seconds = 0;
  int Frames = 0;
  Vector2 Delta;            // drag, design units
  std::string Path;         // object path
  std::string File;         // screenshot, dump
  ExpectProperty Property = ExpectProperty::Active;
  std::string Value;        // expected value, unquoted
  std::string Text;         // expect-log
};

}  // namespace engine
