// Sections: reading words and quoted strings off a line; comments; numbers; the commands and their
// arguments; parsing a whole script.
#include "engine/automation/Script.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/automation/ObjectQuery.h"

namespace engine {
namespace {

// Splits off words from the front of a line; the rest of the line stays available.
class LineReader {
 public:
  explicit LineReader(std::string_view _s) : s(_s) {}

  void SkipBlanks() {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  }
  bool AtEnd() {
    SkipBlanks();
    return s.empty();
  }
  // One word, or one double-quoted string (unquoted into _out). False at the end of the line or for an
  // unterminated string.
  bool Word(std::string& _out, bool& _quoted, std::string& _error) {
    _out.clear();
    _quoted = false;
    SkipBlanks();
    if (s.empty()) return false;
    if (s.front() != '"') {
      size_t end = s.find_first_of(" \t");
      _out = std::string(s.substr(0, end));
      s.remove_prefix(end == std::string_view::npos ? s.size() : end);
      return true;
    }
    _quoted = true;
    for (size_t i = 1; i < s.size(); ++i) {
      char c = s[i];
      if (c == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) {
        _out += s[++i];
      } else if (c == '"') {
        s.remove_prefix(i + 1);
        return true;
      } else {
        _out += c;
      }
    }
    _error = "a quoted string is not closed";
    return false;
  }
  // The rest of the line, trimmed; a rest that is one quoted string is unquoted.
  std::string Rest() {
    SkipBlanks();
    std::string_view r = s;
    while (!r.empty() && (r.back() == ' ' || r.back() == '\t')) r.remove_suffix(1);
    s = {};
    if (r.size() >= 2 && r.front() == '"') {
      LineReader inner(r);
      std::string word, error;
      bool quoted;
      if (inner.Word(word, quoted, error) && inner.AtEnd()) return word;
    }
    return std::string(r);
  }

 private:
  std::string_view s;
};

// Cuts the comment off: "#" at the start or after a blank, outside quotes.
std::string_view WithoutComment(std::string_view _line) {
  bool quoted = false;
  for (size_t i = 0; i < _line.size(); ++i) {
    char c = _line[i];
    if (quoted && c == '\\') {
      ++i;
      continue;
    }
    if (c == '"') quoted = !quoted;
    if (c == '#' && !quoted && (i == 0 || _line[i - 1] == ' ' || _line[i - 1] == '\t')) return _line.substr(0, i);
  }
  return _line;
}

std::string_view Trim(std::string_view _s) {
  while (!_s.empty() && (_s.front() == ' ' || _s.front() == '\t' || _s.front() == '\r')) _s.remove_prefix(1);
  while (!_s.empty() && (_s.back() == ' ' || _s.back() == '\t' || _s.back() == '\r')) _s.remove_suffix(1);
  return _s;
}

bool ParseNumber(const std::string& _w, float& _out) {
  if (_w.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(_w.c_str(), &end);
  if (end != _w.c_str() + _w.size() || !std::isfinite(v)) return false;
  _out = float(v);
  return true;
}

bool ParseCount(const std::string& _w, int& _out) {
  if (_w.empty() || _w.find_first_not_of("0123456789") != std::string::npos || _w.size() > 9) return false;
  _out = std::atoi(_w.c_str());
  return true;
}

struct Verb {
  const char* Name;
  ScriptVerb Value;
  const char* Usage;
};
constexpr Verb VERBS[] = {
    {"wait", ScriptVerb::Wait, "wait SECONDS"},
    {"frames", ScriptVerb::Frames, "frames N"},
    {"until", ScriptVerb::Until, "until PATH"},
    {"until-gone", ScriptVerb::UntilGone, "until-gone PATH"},
    {"tap", ScriptVerb::Tap, "tap PATH"},
    {"hold", ScriptVerb::Hold, "hold SECONDS PATH"},
    {"drag", ScriptVerb::Drag, "drag DX DY SECONDS PATH"},
    {"back", ScriptVerb::Back, "back"},
    {"screenshot", ScriptVerb::Screenshot, "screenshot FILE"},
    {"dump", ScriptVerb::Dump, "dump FILE"},
    {"expect", ScriptVerb::Expect, "expect PROPERTY VALUE PATH"},
    {"expect-log", ScriptVerb::ExpectLog, "expect-log TEXT"},
    {"quit", ScriptVerb::Quit, "quit"},
};

constexpr const char* PROPERTIES[] = {"active", "text", "sprite", "interactable", "on", "alpha", "value", "count"};

// What VALUE a property can take; "" when _value fits.
std::string CheckValue(ExpectProperty _p, const std::string& _value) {
  float number;
  int count;
  switch (_p) {
    case ExpectProperty::Active:
    case ExpectProperty::Interactable:
    case ExpectProperty::On:
      return _value == "true" || _value == "false" ? "" : "VALUE must be true or false, not '" + _value + "'";
    case ExpectProperty::Alpha:
    case ExpectProperty::Value:
      return ParseNumber(_value, number) ? "" : "VALUE must be a number, not '" + _value + "'";
    case ExpectProperty::Count:
      return ParseCount(_value, count) ? "" : "VALUE must be a whole number, not '" + _value + "'";
    default:
      return "";
  }
}

// Parses the arguments of one command; returns "" or what is wrong.
std::string ParseArguments(const Verb& _verb, LineReader& _r, ScriptCommand& _c) {
  std::string word, error;
  bool quoted;
  auto number = [&](const char* _what, float& _out) -> std::string {
    if (!_r.Word(word, quoted, error)) return error.empty() ? std::string("missing ") + _what : error;
    if (!ParseNumber(word, _out)) return std::string(_what) + " must be a number, not '" + word + "'";
    return "";
  };
  auto path = [&]() -> std::string {
    _c.Path = _r.Rest();
    std::vector<std::string> parts;
    bool anchored;
    if (!ObjectQuery::Parse(_c.Path, parts, anchored, error)) return "PATH is " + error;
    return "";
  };
  switch (_verb.Value) {
    case ScriptVerb::Wait:
    case ScriptVerb::Hold: {
      if (std::string e = number("SECONDS", _c.Seconds); !e.empty()) return e;
      if (_c.Seconds < 0) return "SECONDS must not be negative";
      if (_verb.Value == ScriptVerb::Hold) return path();
      break;
    }
    case ScriptVerb::Frames:
      if (!_r.Word(word, quoted, error)) return "missing N";
      if (!ParseCount(word, _c.Frames)) return "N must be a whole number of frames, not '" + word + "'";
      break;
    case ScriptVerb::Until:
    case ScriptVerb::UntilGone:
    case ScriptVerb::Tap:
      return path();
    case ScriptVerb::Drag: {
      if (std::string e = number("DX", _c.Delta.x); !e.empty()) return e;
      if (std::string e = number("DY", _c.Delta.y); !e.empty()) return e;
      if (std::string e = number("SECONDS", _c.Seconds); !e.empty()) return e;
      if (_c.Seconds < 0) return "SECONDS must not be negative";
      return path();
    }
    case ScriptVerb::Screenshot:
    case ScriptVerb::Dump:
      _c.File = _r.Rest();
      if (_c.File.empty()) return "missing FILE";
      return "";
    case ScriptVerb::Expect: {
      if (!_r.Word(word, quoted, error)) return "missing PROPERTY";
      bool known = false;
      for (int i = 0; i < int(std::size(PROPERTIES)); ++i)
        if (word == PROPERTIES[i]) {
          _c.Property = ExpectProperty(i);
          known = true;
        }
      if (!known) return "unknown PROPERTY '" + word + "' (active, text, sprite, interactable, on, alpha, value or count)";
      if (!_r.Word(_c.Value, quoted, error)) return error.empty() ? "missing VALUE" : error;
      if (std::string e = CheckValue(_c.Property, _c.Value); !e.empty()) return e;
      return path();
    }
    case ScriptVerb::ExpectLog:
      _c.Text = _r.Rest();
      if (_c.Text.empty()) return "missing TEXT";
      return "";
    case ScriptVerb::Back:
    case ScriptVerb::Quit:
      break;
  }
  if (!_r.AtEnd()) return "unexpected '" + _r.Rest() + "' after the command";
  return "";
}

}  // namespace

bool Script::Parse(const std::string& _text, const std::string& _fileName, Script& _out, std::string& _error) {
  _out.fileName = _fileName;
  _out.commands.clear();
  std::istringstream in(_text);
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    ++line;
    std::string_view text = Trim(WithoutComment(raw));
    if (text.empty()) continue;
    LineReader r(text);
    std::string name, error;
    bool quoted;
    r.Word(name, quoted, error);
    const Verb* verb = nullptr;
    for (const Verb& v : VERBS)
      if (!quoted && name == v.Name) verb = &v;
    std::string where = _fileName + ":" + std::to_string(line) + ": ";
    if (!verb) {
      _error = where + "unknown command '" + name + "'";
      return false;
    }
    ScriptCommand c;
    c.Line = line;
    c.Source = std::string(text);
    c.Verb = verb->Value;
    if (std::string problem = ParseArguments(*verb, r, c); !problem.empty()) {
      _error = where + problem + " (usage: " + verb->Usage + ")";
      return false;
    }
    _out.commands.push_back(std::move(c));
  }
  return true;
}

bool Script::Load(const std::string& _path, Script& _out, std::string& _error) {
  std::error_code ec;
  std::ifstream in(_path, std::ios::binary);
  if (!std::filesystem::is_regular_file(_path, ec) || !in) {
    _error = _path + ": cannot read the script";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    _error = _path + ": cannot read the script";
    return false;
  }
  return Parse(ss.str(), _path, _out, _error);
}

}  // namespace engine
