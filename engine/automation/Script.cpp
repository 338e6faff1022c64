// Sections: ---- words ---- (words and quoted strings off a line, comments), ---- numbers ----,
// ---- commands ---- (the commands and their arguments), ---- parsing ---- (a whole script),
// ---- reading ---- (a script file).
#include "engine/automation/Script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "engine/automation/Excerpt.h"
#include "engine/automation/ObjectQuery.h"
#include "engine/io/File.h"

namespace engine {
namespace {

// ---- words ----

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

// ---- numbers ----

// The whole word as a finite number, in the C locale's form whatever the process locale is; a leading
// "+" is allowed. Callers bound it before it becomes a float (1e39 is finite as a double, not as a float).
bool ParseNumber(std::string_view _w, double& _out) {
  if (_w.size() > 1 && _w.front() == '+' && _w[1] != '-') _w.remove_prefix(1);
  if (_w.empty()) return false;
  double v = 0;
  auto [end, ec] = std::from_chars(_w.data(), _w.data() + _w.size(), v, std::chars_format::general);
  if (ec != std::errc() || end != _w.data() + _w.size() || !std::isfinite(v)) return false;
  _out = v;
  return true;
}

// Digits only, at most _max.
bool ParseCount(std::string_view _w, int _max, int& _out) {
  if (_w.empty() || _w.find_first_not_of("0123456789") != std::string_view::npos) return false;
  int v = 0;
  auto [end, ec] = std::from_chars(_w.data(), _w.data() + _w.size(), v);
  if (ec != std::errc() || end != _w.data() + _w.size() || v > _max) return false;
  _out = v;
  return true;
}

std::string NumberText(double _v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", _v);
  return buf;
}

// ---- commands ----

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

constexpr char UTF8_BOM[] = "\xEF\xBB\xBF";

constexpr const char* PROPERTIES[] = {"active", "text", "sprite", "interactable", "on", "alpha", "value", "count"};

// What VALUE a property can take; "" when _value fits.
std::string CheckValue(ExpectProperty _p, const std::string& _value) {
  double number;
  int count;
  switch (_p) {
    case ExpectProperty::Active:
    case ExpectProperty::Interactable:
    case ExpectProperty::On:
      return _value == "true" || _value == "false" ? "" : "VALUE must be true or false, not '" + Excerpt(_value) + "'";
    case ExpectProperty::Alpha:
    case ExpectProperty::Value:
      return ParseNumber(_value, number) ? "" : "VALUE must be a number, not '" + Excerpt(_value) + "'";
    case ExpectProperty::Count:
      return ParseCount(_value, Script::MAX_COUNT, count)
                 ? ""
                 : "VALUE must be a whole number up to " + NumberText(Script::MAX_COUNT) + ", not '" + Excerpt(_value) + "'";
    default:
      return "";
  }
}

// Parses the arguments of one command; returns "" or what is wrong.
std::string ParseArguments(const Verb& _verb, LineReader& _r, ScriptCommand& _c) {
  std::string word, error;
  bool quoted;
  // A number in [_min, _max].
  auto number = [&](const char* _what, double _min, double _max, float& _out) -> std::string {
    if (!_r.Word(word, quoted, error)) return error.empty() ? std::string("missing ") + _what : error;
    double v = 0;
    if (!ParseNumber(word, v)) return std::string(_what) + " must be a number, not '" + Excerpt(word) + "'";
    if (_min == 0 && v < 0) return std::string(_what) + " must not be negative";
    if (v < _min || v > _max)
      return std::string(_what) + " must be from " + NumberText(_min) + " to " + NumberText(_max) + ", not " + Excerpt(word);
    _out = float(v);
    return "";
  };
  auto seconds = [&](float& _out) { return number("SECONDS", 0, Script::MAX_SECONDS, _out); };
  auto distance = [&](const char* _what, float& _out) {
    return number(_what, -Script::MAX_DRAG_DISTANCE, Script::MAX_DRAG_DISTANCE, _out);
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
      if (std::string e = seconds(_c.Seconds); !e.empty()) return e;
      if (_verb.Value == ScriptVerb::Hold) return path();
      break;
    }
    case ScriptVerb::Frames:
      if (!_r.Word(word, quoted, error)) return "missing N";
      if (!ParseCount(word, Script::MAX_FRAMES, _c.Frames))
        return "N must be a whole number of frames up to " + NumberText(Script::MAX_FRAMES) + ", not '" + Excerpt(word) + "'";
      break;
    case ScriptVerb::Until:
    case ScriptVerb::UntilGone:
    case ScriptVerb::Tap:
      return path();
    case ScriptVerb::Drag: {
      if (std::string e = distance("DX", _c.Delta.x); !e.empty()) return e;
      if (std::string e = distance("DY", _c.Delta.y); !e.empty()) return e;
      if (std::string e = seconds(_c.Seconds); !e.empty()) return e;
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
      if (!known)
        return "unknown PROPERTY '" + Excerpt(word) + "' (active, text, sprite, interactable, on, alpha, value or count)";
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
  if (!_r.AtEnd()) return "unexpected '" + Excerpt(_r.Rest()) + "' after the command";
  return "";
}

}  // namespace

// ---- parsing ----

bool Script::Parse(const std::string& _text, const std::string& _fileName, Script& _out, std::string& _error) {
  // Kept for messages only: one line whatever bytes the name holds.
  _out.fileName = Excerpt(_fileName, std::string::npos);
  _out.commands.clear();
  // An editor's UTF-8 byte-order mark is not part of the first line.
  std::string_view body = _text;
  if (body.starts_with(UTF8_BOM)) body.remove_prefix(std::size(UTF8_BOM) - 1);
  std::istringstream in{std::string(body)};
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
    std::string where = _out.fileName + ":" + std::to_string(line) + ": ";
    if (!verb) {
      _error = where + "unknown command '" + Excerpt(name) + "'";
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

// ---- reading ----

bool Script::Load(const std::string& _path, Script& _out, std::string& _error) {
  // Only a regular file: opening a FIFO to read it would wait for a writer for ever.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(_path, ec)) {
    _error = Excerpt(_path, std::string::npos) + ": cannot read the script (" +
             (std::filesystem::exists(_path, ec) ? "not a regular file" : "it does not exist") + ")";
    return false;
  }
  IoResult<std::vector<uint8_t>> bytes = File::ReadAll(_path, MAX_FILE_BYTES);
  if (!bytes) {
    _error = Excerpt(_path, std::string::npos) + ": cannot read the script (" +
             (bytes.Error().Code == IoErrorCode::TooLarge ? "larger than " + std::to_string(MAX_FILE_BYTES >> 20) + " MiB"
                                                          : bytes.Error().Message) +
             ")";
    return false;
  }
  const std::vector<uint8_t>& b = bytes.Value();
  return Parse(std::string(b.begin(), b.end()), _path, _out, _error);
}

}  // namespace engine
