#pragma once
// The advertising service, as the game sees it: started once, reporting readiness later, and told the
// mediation partner's consent flag.
//
// This build carries an in-process stand-in: it never opens a network connection, keeps no identifier
// and stores nothing; it logs what it is told. Readiness is reported on a later frame than the one that
// asked, as a real service would, so the game's code cannot come to rely on a synchronous answer.
#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

class AdsService {
 public:
  // Starts the set-up; _onComplete runs from Tick() on a later frame. A second call is ignored (logged).
  static void Initialize(std::function<void()> _onComplete);
  static bool Initialized() { return initialized; }

  // The mediation partner's consent (GDPR) flag.
  static void SetMediationConsent(bool _consent);
  static std::optional<bool> MediationConsent() { return consent; }

  // Called by the frame loop once per frame.
  static void Tick();

  // Back to the state at process start (tests).
  static void Reset();

 private:
  static inline bool started = false;
  static inline bool initialized = false;
  static inline int64_t startFrame = 0;
  static inline std::function<void()> onComplete;
  static inline std::optional<bool> consent;
};

}  // namespace engine
