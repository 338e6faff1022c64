#pragma once
// The advertising service, as the game sees it: started once, reporting readiness later, and told the
// mediation partner's consent flag.
//
// This build carries an in-process stand-in: it never opens a network connection, keeps no identifier
// and stores nothing; it logs what it is told. Readiness is reported in the next frame's update phase
// (a task waiting for the next frame), as a real service answers later, so the game's code cannot come
// to rely on a synchronous answer.
#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

class AdsService {
 public:
  // Starts the set-up; _onComplete runs on a later frame. A second call is ignored (logged).
  static void Initialize(std::function<void()> _onComplete);
  static bool Initialized() { return initialized; }

  // The mediation partner's consent (GDPR) flag.
  static void SetMediationConsent(bool _consent);
  static std::optional<bool> MediationConsent() { return consent; }

  // Back to the state at process start (tests).
  static void Reset();

 private:
  static void Complete(uint32_t _generation);

  static inline bool started = false;
  static inline bool initialized = false;
  // Tells a readiness report of an earlier run of the service (before a Reset) from the current one.
  static inline uint32_t generation = 0;
  static inline std::function<void()> onComplete;
  static inline std::optional<bool> consent;
};

}  // namespace engine
