#include "engine/platform/AdsService.h"

#include <string>

#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"

namespace engine {

void AdsService::Initialize(std::function<void()> _onComplete) {
  if (started) {
    Log::Info(initialized ? "Ads service already initialised: second initialise ignored"
                          : "Ads service already initialising: second initialise ignored");
    return;
  }
  started = true;
  onComplete = std::move(_onComplete);
  Log::Info("Ads service initialising (in-process stand-in: no network, no identifiers)");
  // The generation is a parameter, so it lives in the coroutine frame rather than in a lambda capture.
  [](uint32_t _generation) -> Task<> {
    co_await NextFrame();
    Complete(_generation);
  }(generation).Forget();
}

void AdsService::Complete(uint32_t _generation) {
  if (_generation != generation || !started || initialized) return;
  initialized = true;
  Log::Info("Ads service initialised");
  // Moved out first: the callback may call back into the service.
  auto callback = std::move(onComplete);
  onComplete = nullptr;
  if (callback) callback();
}

void AdsService::SetMediationConsent(bool _consent) {
  consent = _consent;
  Log::Info(std::string("Ads mediation consent: <color=cyan>") + (_consent ? "true" : "false") + "</color>");
}

void AdsService::Reset() {
  started = initialized = false;
  ++generation;
  onComplete = nullptr;
  consent.reset();
}

}  // namespace engine
