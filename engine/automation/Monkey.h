#pragma once
// Monkey: a seeded random player. Every few frames it picks an action, as a child would press things:
// most often a tap on a random active, interactable control that a touch at its centre reaches, else a
// tap at a random point, a drag of random length and speed on a scroll view or slider (or anything a
// game marks as draggable), a hold, a double tap, or the back key. Its choices come from its own
// generator, seeded once, so with a fixed frame step the same seed plays the same game again.
//
// After every frame it checks the invariants it was given (the game adds its own) and the log: an error
// line that no expected text covers fails the run at once. A failure is reported with the seed, the
// frame, the last actions and a screenshot. When the time is up it presses the back key (waiting each
// time until the game takes it) until the game quits; a game that does not quit within QUIT_PRESSES
// presses fails.
//
// Like the script runner it works at the end of each frame, after drawing, and feeds input through
// Input as a finger would; the app runs frames until Finished() and returns ExitCode().
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Monkey {
 public:
  static constexpr int QUIT_PRESSES = 20;
  static constexpr size_t ACTIONS_KEPT = 50;
  static constexpr int64_t POINTER_ID = 7;
  static constexpr float STEP = 1.f / 60.f;

  // An invariant: empty while it holds, otherwise what is wrong.
  struct Check {
    std::string Name;
    std::function<std::optional<std::string>()> Holds;
  };

  Monkey(double _seconds, uint32_t _seed);
  ~Monkey();
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  void AddCheck(Check _check) { checks.push_back(std::move(_check)); }
  // Error lines containing one of these texts are part of the run (a stand-in refusing, say).
  void ExpectErrorsContaining(std::string _text) { expectedErrors.push_back(std::move(_text)); }
  // Whether the game takes the back key now; without one the key is pressed at once.
  void SetBackKeyAccepted(std::function<bool()> _accepted) { backKeyAccepted = std::move(_accepted); }
  // Objects the monkey never taps (a grown-ups' check it must not pass by luck).
  void SetTapFilter(std::function<bool(const GameObject&)> _allowed) { tapAllowed = std::move(_allowed); }
  // Heap allocations so far (the app counts them); with it, a frame allocating more than _max fails.
  void SetAllocationCounter(std::function<long()> _count, long _max);
  // Where the game is now (its scene and top panel), counted each time it changes, for the summary.
  void SetPlace(std::function<std::string()> _where) { where = std::move(_where); }
  // Where the failure's screenshot goes (default: monkey-failure.png in the working folder).
  void SetScreenshotPath(std::string _path) { screenshotPath = std::move(_path); }

  // Hooks into the frame loop (sets the fixed step if none is set).
  void Start();
  // The game quit: passes only when the monkey was quitting it (a quit during play is taken back by the
  // monkey itself; one the app sees first, from outside, cuts the run short).
  void NotifyQuit();

  bool Finished() const { return finished; }
  int ExitCode() const { return exitCode; }
  const std::string& Message() const { return message; }
  int64_t Frame() const { return frame; }
  // What the run did: actions by kind, and the scenes and panels it reached with how often.
  std::string Summary() const;

 private:
  enum class Kind { Tap, TapPoint, Drag, Hold, DoubleTap, Back };
  struct Action {
    Kind What;
    Vector2 From, To;
    int Frames = 0;        // frames the press lasts (drag moves, hold)
    std::string Target;    // the object's path, for the report
  };

  void EndOfFrame();
  void CheckInvariants();
  void Continue();
  void Choose();
  void Begin(Action _a);
  void Quitting();
  std::optional<Action> TapOnControl(Kind _kind);
  std::optional<Action> DragOnScroller();
  void Fail(const std::string& _why);
  void Finish(int _code, std::string _message);
  void Count(const std::string& _place);
  std::string Describe(const Action& _a) const;
  int Next(int _min, int _max) { return std::uniform_int_distribution<int>(_min, _max)(rng); }
  float NextFloat(float _min, float _max) { return std::uniform_real_distribution<float>(_min, _max)(rng); }

  double seconds;
  uint32_t seed;
  std::mt19937 rng;
  std::vector<Check> checks;
  std::vector<std::string> expectedErrors;
  std::function<bool()> backKeyAccepted;
  std::function<bool(const GameObject&)> tapAllowed;
  std::function<long()> allocations;
  std::function<std::string()> where;
  long maxAllocations = 0;
  long lastAllocations = 0;
  long mostAllocations = 0;
  std::string screenshotPath = "monkey-failure.png";

  int handlerId = 0;
  int logSink = 0;
  std::vector<std::string> unexpectedErrors;
  bool started = false;
  bool finished = false;
  int exitCode = 0;
  std::string message;
  int64_t frame = 0;
  double played = 0;

  // The action under way: its phase counts frames since the press.
  std::optional<Action> current;
  int phase = 0;
  int wait = 0;  // frames before the next choice
  std::deque<std::string> recent;
  std::vector<std::pair<std::string, int>> actionCounts;
  std::vector<std::pair<std::string, int>> placeCounts;
  std::string lastPlace;

  // Quitting: back presses so far, frames since the last.
  bool quitting = false;
  int quitsDuringPlay = 0;
  int quitPresses = 0;
  int quitWait = 0;
};

}  // namespace engine
