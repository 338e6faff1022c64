/*
 * Feeds script text to Script::Parse and checks either the commands it yields or the error it
 * reports. Nothing is run, so the tests need no scene, frames or fixture. Parse returns false on a
 * bad line and fills the error string with the script's name, the line number and the reason. Good
 * lines are checked through ParseOne, bad ones through tables that pair a line with a piece of its
 * error.
 */
#include "engine/automation/Script.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Returns the command of a single line. It uses EXPECT because gtest's ASSERT macros work only in
// functions returning void. If parsing yields no command, a default one is returned, since front()
// on an empty list would be undefined; the test then fails instead of crashing.
ScriptCommand ParseOne(const std::string& _line) {
  Script s;
  std::string error;
  EXPECT_TRUE(Script::Parse(_line, "t.script", s, error)) << _line << ": " << error;
  EXPECT_EQ(s.Commands().size(), 1u) << _line;
  return s.Commands().empty() ? ScriptCommand{} : s.Commands().front();
}

TEST(ScriptTest, CommandsAndTheirArguments) {
  ScriptCommand c = ParseOne("  tap Picker/Item 3   # the third item");
  EXPECT_EQ(c.Verb, ScriptVerb::Tap);
  EXPECT_EQ(c.Path, "Picker/Item 3") << "PATH is the rest of the line, comment and blanks cut";
  // Source is the command as written, without the outer blanks and the comment; the runner's
  // messages quote a command in this form.
  EXPECT_EQ(c.Source, "tap Picker/Item 3");

  c = ParseOne("drag -120.5 40 0.75 Canvas/Stamp#2 # moved right");
  EXPECT_EQ(c.Delta, Vector2(-120.5f, 40));
  EXPECT_FLOAT_EQ(c.Seconds, 0.75f);
  EXPECT_EQ(c.Path, "Canvas/Stamp#2") << "a # after a blank starts a comment, inside a word it does not";

  // Inside quotes a # after a blank does not start a comment, and a backslash keeps a quote from
  // ending the value.
  c = ParseOne("expect text \"Level #3 \\\"gold\\\"\" Title");
  EXPECT_EQ(c.Property, ExpectProperty::Text);
  EXPECT_EQ(c.Value, "Level #3 \"gold\"");
  EXPECT_EQ(c.Path, "Title");

  c = ParseOne("expect count 0 Item");
  EXPECT_EQ(c.Property, ExpectProperty::Count);
  // Value stays text even for a count, although the parser has checked that it is a whole number.
  EXPECT_EQ(c.Value, "0");

  // Quotes are optional here: TEXT runs to the end of the line, so both spellings give the same
  // result.
  c = ParseOne("expect-log \"Makeup loaded in\"");
  EXPECT_EQ(c.Text, "Makeup loaded in");
  c = ParseOne("expect-log Makeup loaded in");
  EXPECT_EQ(c.Text, "Makeup loaded in");

  c = ParseOne("hold 2 Zoom In");
  EXPECT_FLOAT_EQ(c.Seconds, 2);
  EXPECT_EQ(c.Path, "Zoom In");
  EXPECT_EQ(ParseOne("frames 12").Frames, 12);
  EXPECT_EQ(ParseOne("screenshot shots/cover 1.png").File, "shots/cover 1.png");
  EXPECT_EQ(ParseOne("until-gone /Loading").Path, "/Loading");
  EXPECT_EQ(ParseOne("back").Verb, ScriptVerb::Back);
  EXPECT_EQ(ParseOne("quit").Verb, ScriptVerb::Quit);

  // The largest bounded values are fine, and so is a "+".
  EXPECT_FLOAT_EQ(ParseOne("wait 3600").Seconds, 3600);
  EXPECT_EQ(ParseOne("frames 1000000").Frames, 1000000);
  EXPECT_EQ(ParseOne("drag +10000 -10000 1e-3 List").Delta, Vector2(10000, -10000));
}

TEST(ScriptTest, AByteOrderMarkAtTheStartIsSkipped) {
  Script s;
  std::string error;
  ASSERT_TRUE(Script::Parse("\xEF\xBB\xBFwait 1\nback\n", "bom.script", s, error)) << error;
  ASSERT_EQ(s.Commands().size(), 2u);
  EXPECT_EQ(s.Commands()[0].Verb, ScriptVerb::Wait);
  EXPECT_EQ(s.Commands()[0].Line, 1);
  // The literal is split in two because a hex escape takes in every hex digit that follows, and
  // the "b" of "back" is one.
  EXPECT_FALSE(Script::Parse("wait 1\n\xEF\xBB\xBF" "back\n", "bom.script", s, error))
      << "a mark anywhere else is not a command";
}

// A huge line full of terminal escapes is quoted once, shortened, with its control bytes escaped.
TEST(ScriptTest, ErrorsQuoteAShortEscapedExcerptOfTheLine) {
  const std::string huge(1000000, 'a');
  // Start is how the error must begin. The single byte 0x1b of the line shows up there as four
  // visible characters: a backslash, x, 1 and b.
  struct Case {
    std::string Line;
    const char* Start;
  } cases[] = {
      {"tapp\x1b[2J" + huge, "bad.script:1: unknown command 'tapp\\x1b[2Jaaa"},
      {"wait 1 \x07" + huge, "bad.script:1: unexpected '\\x07aaa"},
      {"wait \x1b" + huge, "bad.script:1: SECONDS must be a number, not '\\x1baaa"},
      {"tap Canvas//\x1b" + huge, "bad.script:1: PATH is an empty name in the path 'Canvas//\\x1baaa"},
      {"expect on \x1b" + huge + " X", "bad.script:1: VALUE must be true or false, not '\\x1baaa"},
  };
  for (const Case& c : cases) {
    Script s;
    std::string error;
    EXPECT_FALSE(Script::Parse(c.Line, "bad.script", s, error));
    // rfind with position 0 can match only at the front, so this is a test for a prefix.
    EXPECT_EQ(error.rfind(c.Start, 0), 0u) << error.substr(0, 200);
    EXPECT_LT(error.size(), 240u) << error.substr(0, 200);
    EXPECT_NE(error.find("...'"), std::string::npos) << "the cut is marked: " << error.substr(0, 200);
    // Where char is signed, bytes from 0x80 up are negative and would pass for control bytes
    // without the cast.
    for (char ch : error) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20) << "a raw control byte";
  }
}

TEST(ScriptTest, BlankLinesAndCommentsAreSkippedAndLinesKeepTheirNumbers) {
  Script s;
  std::string error;
  ASSERT_TRUE(Script::Parse("# a walk\n\n   \nwait 1\r\n  # indented comment\nback\n", "walk.script", s, error)) << error;
  ASSERT_EQ(s.Commands().size(), 2u);
  EXPECT_EQ(s.Commands()[0].Line, 4);
  EXPECT_EQ(s.Commands()[1].Line, 6);
  EXPECT_EQ(s.Where(s.Commands()[1]), "walk.script:6");
}

TEST(ScriptTest, BadLinesAreErrorsNamingFileAndLine) {
  // Arguments are taken from left to right, which decides the error: in "drag 1 2 Next" the name
  // lands where SECONDS belongs, while in "drag 1 2 3" the numbers use up the line and leave no
  // PATH.
  struct Case {
    const char* Line;
    const char* Error;
  } cases[] = {
      {"tapp Next", "unknown command 'tapp'"},
      {"\"tap\" Next", "unknown command 'tap'"},
      {"wait", "missing SECONDS"},
      {"wait soon", "SECONDS must be a number, not 'soon'"},
      {"wait -1", "SECONDS must not be negative"},
      {"wait 1 2", "unexpected '2' after the command"},
      {"frames 1.5", "N must be a whole number of frames"},
      {"tap", "PATH is an empty path"},
      {"tap Canvas//Next", "PATH is an empty name in the path"},
      {"hold Next", "SECONDS must be a number, not 'Next'"},
      {"drag 1 2 Next", "SECONDS must be a number, not 'Next'"},
      {"drag 1 2 3", "PATH is an empty path"},
      {"expect colour red X", "unknown PROPERTY 'colour'"},
      {"expect text", "missing VALUE"},
      {"expect text \"open Label", "a quoted string is not closed"},
      {"expect on maybe Sound", "VALUE must be true or false"},
      {"expect alpha half Panel", "VALUE must be a number"},
      {"expect count -1 Item", "VALUE must be a whole number"},
      {"expect-log", "missing TEXT"},
      {"screenshot", "missing FILE"},
      {"back now", "unexpected 'now'"},
      // Every number is bounded, so no line runs for ever (1e39 is finite as a double, not as a float).
      {"wait 1e39", "SECONDS must be from 0 to 3600, not 1e39"},
      {"wait 3600.5", "SECONDS must be from 0 to 3600"},
      {"wait inf", "SECONDS must be a number, not 'inf'"},
      {"wait nan", "SECONDS must be a number"},
      {"wait 0x10", "SECONDS must be a number"},
      {"wait 1,5", "SECONDS must be a number"},
      {"hold 1e39 Next", "SECONDS must be from 0 to 3600"},
      {"drag 0 0 -1 Next", "SECONDS must not be negative"},
      {"drag 0 0 1e39 Next", "SECONDS must be from 0 to 3600"},
      {"drag 1e39 0 1 Next", "DX must be from -10000 to 10000"},
      {"drag 0 -20000 1 Next", "DY must be from -10000 to 10000"},
      {"frames 1000001", "N must be a whole number of frames up to 1000000"},
      {"frames 99999999999999", "N must be a whole number of frames"},
      {"expect alpha 1e400 Panel", "VALUE must be a number"},
      {"expect count 10000000 Item", "VALUE must be a whole number up to 1000000"},
  };
  for (const Case& c : cases) {
    Script s;
    std::string error;
    EXPECT_FALSE(Script::Parse(std::string("wait 0\n") + c.Line, "bad.script", s, error)) << c.Line;
    EXPECT_EQ(error.rfind("bad.script:2: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.Error), std::string::npos) << c.Line << " gave: " << error;
  }
}

}  // namespace
