#pragma once
// Content that arrives after the game has started.
//
// A page cannot make the player wait for the whole content before the first screen: it starts with the
// files that screen needs and fetches the rest while the game runs. Until the rest is in, a read of one of
// its files finds nothing. The loads that can wait (asset loads, scene loads) ask here: when a load fails
// while content is arriving, it waits for the arrival and tries once more, so it ends as it would have
// with every file there, or, when the rest never came (the network went away), with the same error a
// missing file gives natively.
//
// Everywhere but a page every file is there from the start: Arriving() is false and nothing waits.
#include <optional>
#include <string>

#include "engine/async/Task.h"

namespace engine {

class LateContent {
 public:
  enum class Status { Complete, Arriving, Failed };

  static Status Current();
  static bool Arriving() { return Current() == Status::Arriving; }
  // Why the rest of the content did not arrive (Failed only), for the log.
  static std::string FailureReason();

  // Completes once nothing is arriving any more (at once when nothing is). Tells the page that the
  // player waits, so it can say how far the rest has come.
  static Task<> Arrival();
  // For loads that wait on their own (Arrival does both): the start of a wait (the log says it once, and
  // the page learns that the player waits) and its end (the log says once when it was in vain).
  static void NoteWaiting();
  static void NoteWaitEnded();

  // Stands in for the page (tests): the status Current() reports, or nullopt for the real one.
  static void Override(std::optional<Status> _status, std::string _reason = {});
};

}  // namespace engine
