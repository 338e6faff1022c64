#pragma once
// AdsManager: the start-up age check and the one set-up of the advertising service per run.
//
// At its creation it registers a start-point work item, so the check runs once, at the start of the
// first game scene: with no birthday on record the age panel opens (and initialises the service once it
// is answered or declined); otherwise the service is initialised at once. From the moment the service
// is ready, the mediation partner's consent flag follows every change of AdConsent.
//
// The birthday itself never reaches the log: only the age derived from it does.
#include "game/core/Singleton.h"

namespace game {

class AdsManager : public Singleton<AdsManager> {
 public:
  static constexpr const char* AGE_TEMPLATE = "Age";
  static constexpr int OLDEST_BIRTH_YEAR = 1900;

  // False until the service has reported that it is ready.
  static bool Initialized() { return initialized; }
  // Starts the service's set-up; only the first call of a run does anything.
  static void Initialize();
  // True when the save file holds a birthday to go by: one was entered, and it is neither before 1900 nor
  // after today (a file edited by hand, or written on a device whose clock was wrong).
  static bool HasBirthday();
  // The age to go by: XMLData's, or -1 when HasBirthday is false.
  static int KnownAge();

  // Back to the state of a fresh run (tests).
  static void ResetRun();

 protected:
  void Awake() override;

 private:
  static bool BirthdayUsable(bool _log);
  static void OnReady();

  static inline bool initializeCalled = false;
  static inline bool initialized = false;
  static inline int consentSubscription = 0;
};

}  // namespace game
