#pragma once
// Info and error lines for the platform log.
//
// The game writes rich-text colour tags into its lines (a scene name wrapped in <color=orange>...</color>).
// Sinks receive the line exactly as written; the terminal sink turns the tags into ANSI colours when
// stderr is a terminal and strips them otherwise. Tests attach a LogCapture to see the raw lines.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel Level;
  std::string Text;
};

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view _text);
  static void Error(std::string_view _text);
  static void Write(LogLevel _level, std::string_view _text);

  // Sinks are called in the order they were added. Returns an id for RemoveSink.
  static int AddSink(Sink _sink);
  static void RemoveSink(int _id);

  // The terminal sink is on by default; tests and benchmarks may silence it.
  static void SetTerminalEnabled(bool _enabled);

  // Removes <color=...>, </color>, <align=...>, </align>, <link=...>, </link>, <b>, <i> style tags and
  // keeps everything else (a stray "<" stays as text).
  static std::string StripTags(std::string_view _text);
  // Same, but colour tags become ANSI escape sequences.
  static std::string ToAnsi(std::string_view _text);
};

// While one is alive, error lines written on this thread end with its suffix (" (in scenes/Main.xml:12)"),
// so that a helper deep down that cannot know the context (a font lookup) still names the file that
// asked for it. They nest: the innermost one counts. An empty suffix adds nothing.
class LogContext {
 public:
  explicit LogContext(std::string _suffix);
  ~LogContext();
  LogContext(const LogContext&) = delete;
  LogContext& operator=(const LogContext&) = delete;

 private:
  friend class Log;
  std::string suffix;
  const LogContext* outer;
};

// Records every line written while it is alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines; }
  // True when some line, colour tags stripped, contains _text.
  bool Contains(std::string_view _text) const;
  // Number of lines (tags stripped) that contain _text.
  int Count(std::string_view _text) const;
  void Clear() { lines.clear(); }

 private:
  int sinkId;
  std::vector<LogLine> lines;
};

}  // namespace engine
