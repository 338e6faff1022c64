#pragma once
// Plays an automation script (see Script) against the running game, one step per frame.
//
// The runner works at the end of each frame, after drawing: it sees what the frame produced, and the
// input it feeds (through Input, as a finger would, raycast and all) is dispatched in the next frame.
// A command that fed input lets one frame pass before the next command looks at anything. Time is
// counted in unscaled frame time; the runner sets a fixed step of 1/60 s unless one is already set or
// it plays in real time (SetRealTime: waits last real seconds, and the loop rests during a `wait` as it
// would with nobody playing; the other commands look at every frame, so they keep frames coming).
// tap, hold and drag press only once their object is active and a touch at its centre reaches it (the
// raycast's front-most hit is the object, a part of it or what holds it), waiting up to UNTIL_TIMEOUT
// as `until` does; then they fail naming what covers the object. `back` likewise waits until the game
// takes the back key (SetBackKeyAccepted).
//
// Outcome: exit code 0 when the script ends (or runs `quit`), 1 when an expectation or a wait fails,
// when the game quits before the script's last command, or when the run is cut short from outside
// (Stop: a frame limit, a signal, a closed window), 2 for a script that cannot be read or parsed.
// Every failure message names the script line and shows what was found instead; it is also logged.
//
// The app: construct it early (expect-log sees lines from then on), Load, Start, run frames until
// Finished() or the game quits, call NotifyQuit() if the game quit, and return ExitCode().
#include <functional>
#include <string>
#include <vector>

#include "engine/automation/Script.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class ScriptRunner {
 public:
  static constexpr float UNTIL_TIMEOUT = 10;         // seconds of game time
  static constexpr float DEFAULT_STEP = 1.f / 60.f;
  static constexpr int64_t POINTER_ID = 1;           // the script's finger

  // Captures the whole screen into a PNG file; false with a reason on failure.
  using ScreenCaptureFn = std::function<bool(const std::string& _path, std::string& _error)>;

  ScriptRunner();
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // False when the script cannot be read or parsed: the run is then over with exit code 2.
  bool Load(const std::string& _path);
  bool LoadText(const std::string& _text, const std::string& _fileName);

  // The default reads the Display's last frame (ScreenCapture) and writes it as PNG.
  void SetScreenCapture(ScreenCaptureFn _capture) { capture = std::move(_capture); }
  // Whether the game takes the back key now (false while a flow blocks keys). `back` waits for it as a
  // tap waits for its object to be uncovered; without one the key is pressed at once.
  void SetBackKeyAccepted(std::function<bool()> _accepted) { backKeyAccepted = std::move(_accepted); }
  static bool CaptureDisplay(const std::string& _path, std::string& _error);

  // Plays on the clock instead of setting a fixed step (before Start).
  void SetRealTime(bool _on) { realTime = _on; }
  // Hooks the runner into the frame loop.
  void Start();
  // The game quit (Application::Quit, a closed window): ends the run, passing only if the script was
  // on its last command. The runner notices Application::Quit by itself; the app calls this for quits
  // it sees first. Harmless once finished.
  void NotifyQuit();
  // The run is cut short from outside (a frame limit, SIGTERM, a closed window): fails the command being
  // played with _why, the last one too. Passes only when every command had already run.
  void Stop(const std::string& _why);

  bool Finished() const { return finished; }
  int ExitCode() const { return exitCode; }
  const std::string& Message() const { return message; }
  // The command being played (index into the script), for diagnostics.
  size_t CurrentIndex() const { return index; }

 private:
  enum class Step { Continue, Done, DoneAfterFrame };

  void EndOfFrame();
  void Advance();
  void AskForFrames(const ScriptCommand& _c);
  Step Run(const ScriptCommand& _c);
  Step RunPointer(const ScriptCommand& _c);
  Step RunExpect(const ScriptCommand& _c);
  Step RunExpectLog(const ScriptCommand& _c);
  Step RunCapture(const ScriptCommand& _c);
  // Elapsed game time of the current command, counting the frame that just ended (none on its first step).
  float Elapsed() const { return elapsed; }
  GameObject* Target(const ScriptCommand& _c);
  static bool Reaches(const GameObject* _hit, const GameObject* _target);
  Vector2 CentreOf(GameObject* _o) const;
  void Fail(const ScriptCommand& _c, const std::string& _what);
  void Finish(int _code, std::string _message);
  void Unhook();

  Script script;
  ScreenCaptureFn capture;
  std::function<bool()> backKeyAccepted;
  size_t index = 0;
  bool started = false;
  bool realTime = false;
  bool finished = false;
  int exitCode = 0;
  std::string message;
  int handlerId = 0;
  int logSink = 0;
  std::vector<std::string> logLines;  // tags stripped

  // State of the command being played.
  bool first = true;
  float elapsed = 0;
  int framesSeen = 0;
  int phase = 0;
  int moves = 0;
  Vector2 pressAt;
  float pressedAt = 0;  // elapsed time of the press (a press may wait for its object to be uncovered)
};

}  // namespace engine
