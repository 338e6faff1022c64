#include "engine/platform/LateContent.h"

#include "engine/async/Waits.h"
#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page keeps the state of the content it fetches after the start in Module.dazzleContent (web/pre.js):
// 0 every pack is in (or there never was a late one), 1 a pack is on its way, 2 a pack failed.
EM_JS(int, dazzle_content_status, (), {
  var c = Module['dazzleContent'];
  if (!c) return 0;
  return c.state === 'arriving' ? 1 : c.state === 'failed' ? 2 : 0;
});
EM_JS(void, dazzle_content_reason, (char* _out, int _size), {
  var c = Module['dazzleContent'];
  stringToUTF8(c && c.reason ? String(c.reason) : "", _out, _size);
});
EM_JS(void, dazzle_content_wanted, (), {
  var c = Module['dazzleContent'];
  if (c && c.wanted) c.wanted();
});
#endif

namespace engine {
namespace {

struct State {
  std::optional<LateContent::Status> Overridden;
  std::string OverriddenReason;
  bool ToldWait = false;  // the log says once that the game waits, and once that it waited in vain
  bool ToldFailure = false;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

LateContent::Status LateContent::Current() {
  if (S().Overridden) return *S().Overridden;
#ifdef __EMSCRIPTEN__
  switch (dazzle_content_status()) {
    case 1: return Status::Arriving;
    case 2: return Status::Failed;
    default: return Status::Complete;
  }
#else
  return Status::Complete;
#endif
}

std::string LateContent::FailureReason() {
  if (Current() != Status::Failed) return {};
  if (S().Overridden) return S().OverriddenReason;
#ifdef __EMSCRIPTEN__
  char reason[256];
  dazzle_content_reason(reason, int(sizeof reason));
  return reason;
#else
  return {};
#endif
}

Task<> LateContent::Arrival() {
  if (!Arriving()) co_return;
  NoteWaiting();
  co_await WaitUntil([] { return !Arriving(); });
  NoteWaitEnded();
}

void LateContent::NoteWaiting() {
  if (!Arriving()) return;
  if (!S().ToldWait) {
    S().ToldWait = true;
    Log::Info("Waiting for the rest of the content");
  }
#ifdef __EMSCRIPTEN__
  dazzle_content_wanted();
#endif
}

void LateContent::NoteWaitEnded() {
  if (Current() == Status::Failed && !S().ToldFailure) {
    S().ToldFailure = true;
    Log::Error("The rest of the content did not arrive: " + FailureReason());
  }
}

void LateContent::Override(std::optional<Status> _status, std::string _reason) {
  S().Overridden = _status;
  S().OverriddenReason = std::move(_reason);
  S().ToldWait = S().ToldFailure = false;
}

}  // namespace engine
