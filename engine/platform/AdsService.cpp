#include "engine/platform/AdsService.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void AdsService::Initialize(std::function<void()> _onComplete) {
  if (started) {
    Log::Info(initialized ? "Ads service already initialised: second initialise ignored"
                          : "Ads service already initialising: second initialise ignored");
    return;
  }
  started = true;
  startFrame = Time::FrameCount();
  onComplete = std::move(_onComplete);
  Log::Info("Ads service initialising (in-process stand-in: no network, no identifiers)");
}

void AdsService::Tick() {
  if (!started || initialized || Time::FrameCount() <= startFrame) return;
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
  startFrame = 0;
  onComplete = nullptr;
  consent.reset();
}

}  // namespace engine
