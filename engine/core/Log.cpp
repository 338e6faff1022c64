/*
 * Sends each log line to the terminal and then to the registered sinks, under one process-wide
 * lock. Write first appends the suffix of the thread's innermost LogContext to error lines. The
 * terminal gets a copy whose known tags Convert has turned into ANSI codes or dropped, while sinks
 * get the tags untouched. LogCapture is such a sink, registered for its own lifetime.
 */
#include "engine/core/Log.h"

#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct SinkEntry {
  int Id;
  Log::Sink Fn;
};

struct LogState {
  // Recursive, so a sink can log or call RemoveSink from inside Write on the same thread without
  // deadlocking.
  std::recursive_mutex Mutex;  // worker threads (image decoding) may log too; held for a whole write
  std::vector<SinkEntry> Sinks;
  int NextId = 1;
  bool Terminal = true;
};

LogState& State() {
  static LogState state;
  return state;
}

// A tag is "<name>", "</name>" or "<name=value>" with a known name; anything else is text.
bool MatchTag(std::string_view _text, size_t _at, size_t& _end, std::string& _name, std::string& _value,
              bool& _closing) {
  static const char* const KNOWN[] = {"color", "align", "link", "b", "i", "u", "size", "sprite", "mark"};
  size_t close = _text.find('>', _at);
  if (close == std::string_view::npos) return false;
  std::string_view inner = _text.substr(_at + 1, close - _at - 1);
  _closing = !inner.empty() && inner[0] == '/';
  if (_closing) inner.remove_prefix(1);
  // The name ends at "=" or a space, but only "=" starts a value: <color="red"> gives name color
  // and, once the matching quotes are cut, value red.
  size_t eq = inner.find_first_of("= ");
  std::string_view name = inner.substr(0, eq);
  bool known = false;
  for (const char* k : KNOWN) known = known || name == k;
  if (!known) return false;
  _name = std::string(name);
  _value.clear();
  if (eq != std::string_view::npos && inner[eq] == '=') {
    std::string_view v = inner.substr(eq + 1);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    _value = std::string(v);
  }
  _end = close + 1;
  return true;
}

const char* AnsiFor(const std::string& _colour) {
  if (_colour == "red") return "\x1b[31m";
  if (_colour == "green") return "\x1b[32m";
  if (_colour == "yellow" || _colour == "orange") return "\x1b[33m";
  if (_colour == "blue") return "\x1b[34m";
  if (_colour == "magenta" || _colour == "purple") return "\x1b[35m";
  if (_colour == "cyan") return "\x1b[36m";
  // Any other colour, hex values included, is shown as bold.
  return "\x1b[1m";
}

std::string Convert(std::string_view _text, bool _ansi) {
  std::string out;
  out.reserve(_text.size());
  for (size_t i = 0; i < _text.size();) {
    size_t end = 0;
    std::string name, value;
    bool closing = false;
    // A "<" that starts no known tag falls through and is copied as one character, so "a < b"
    // survives intact.
    if (_text[i] == '<' && MatchTag(_text, i, end, name, value, closing)) {
      if (_ansi && name == "color") out += closing ? "\x1b[0m" : AnsiFor(value);
      i = end;
      continue;
    }
    out += _text[i++];
  }
  return out;
}

}  // namespace

void Log::Info(std::string_view _text) { Write(LogLevel::Info, _text); }
void Log::Error(std::string_view _text) { Write(LogLevel::Error, _text); }

// Head of a per-thread stack linked through outer. Contexts must end in reverse order of creation,
// on the thread that made them, as scoped locals do.
thread_local const LogContext* innermostContext = nullptr;

LogContext::LogContext(std::string _suffix) : suffix(std::move(_suffix)), outer(innermostContext) {
  innermostContext = this;
}

LogContext::~LogContext() { innermostContext = outer; }

void Log::Write(LogLevel _level, std::string_view _text) {
  // Declared outside the if because _text becomes a view into it and is read until the last sink
  // has run. The ends_with test keeps a line that already carries the suffix from getting it
  // twice.
  std::string withContext;
  const LogContext* context = innermostContext;
  if (_level == LogLevel::Error && context && !context->suffix.empty() && !_text.ends_with(context->suffix)) {
    withContext = std::string(_text) + context->suffix;
    _text = withContext;
  }
  LogState& s = State();
  std::lock_guard lock(s.Mutex);
  std::vector<SinkEntry> sinks = s.Sinks;  // a sink may remove itself while it runs
  if (s.Terminal) {
    static const bool tty = isatty(STDERR_FILENO) != 0;
    std::string shown = tty ? ToAnsi(_text) : StripTags(_text);
    std::fprintf(stderr, "%s%s\n", _level == LogLevel::Error ? "[error] " : "", shown.c_str());
  }
  // Runs over the copy, so a sink removed during this write still gets this line, and one added
  // during it starts with the next.
  for (auto& sink : sinks) sink.Fn(_level, _text);
}

int Log::AddSink(Sink _sink) {
  LogState& s = State();
  std::lock_guard lock(s.Mutex);
  int id = s.NextId++;
  s.Sinks.push_back({id, std::move(_sink)});
  return id;
}

void Log::RemoveSink(int _id) {
  LogState& s = State();
  std::lock_guard lock(s.Mutex);
  std::erase_if(s.Sinks, [&](const SinkEntry& e) { return e.Id == _id; });
}

void Log::SetTerminalEnabled(bool _enabled) {
  LogState& s = State();
  std::lock_guard lock(s.Mutex);
  s.Terminal = _enabled;
}

std::string Log::StripTags(std::string_view _text) { return Convert(_text, false); }
std::string Log::ToAnsi(std::string_view _text) { return Convert(_text, true); }

LogCapture::LogCapture() {
  // The sink holds this, so the capture must stay at one address until the destructor removes it.
  // RemoveSink takes the lock, which lets a write on another thread finish before lines is
  // destroyed.
  sinkId = Log::AddSink([this](LogLevel _level, std::string_view _text) { lines.push_back({_level, std::string(_text)}); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId); }

bool LogCapture::Contains(std::string_view _text) const { return Count(_text) > 0; }

int LogCapture::Count(std::string_view _text) const {
  int n = 0;
  for (auto& l : lines)
    if (Log::StripTags(l.Text).find(_text) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
