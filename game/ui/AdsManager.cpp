#include "game/ui/AdsManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AdsService.h"
#include "engine/platform/Application.h"
#include "game/assets/PrefabManager.h"
#include "game/core/GameScene.h"
#include "game/data/XMLData.h"
#include "game/ui/Extensions.h"
#include "game/ui/PanelManager.h"

namespace game {
namespace {

std::string TrueFalse(bool _v) { return Extensions::Color(_v ? "True" : "False", "cyan"); }

engine::Task<> StartCheck() {
  if (AdsManager::HasBirthday()) {
    AdsManager::Initialize();
    co_return;
  }
  auto prefab = PrefabManager::GetPrefab(AdsManager::AGE_TEMPLATE);
  if (!prefab) {
    // No way to ask: the service stays off rather than starting on a consent nobody gave.
    engine::Log::Error(std::string("There is no template \"") + AdsManager::AGE_TEMPLATE +
                       "\": the age question cannot be asked and ads stay off");
    co_return;
  }
  // Started, not awaited: the cover fades in under the panel while it opens.
  PanelManager::AddPanel(prefab).Forget();
}

}  // namespace

void AdsManager::Awake() {
  if (!SingletonAwake()) return;
  GameScene::RegisterStartWork([] { return StartCheck(); });
}

bool AdsManager::BirthdayUsable(bool _log) {
  DateTime born = XMLData::Birthday();
  if (born == DateTime::MinValue()) return false;
  if (born.Year() >= OLDEST_BIRTH_YEAR && born <= DateTime::Today()) return true;
  // The date stays out of the log: a birthday is the player's, even a wrong one.
  if (_log)
    engine::Log::Error("data: the stored birthday is not a possible date of birth; the age counts as not set "
                       "and the question is asked again");
  return false;
}

bool AdsManager::HasBirthday() { return BirthdayUsable(true); }
int AdsManager::KnownAge() { return BirthdayUsable(false) ? XMLData::Age() : -1; }

void AdsManager::Initialize() {
  if (initializeCalled) {
    engine::Log::Info("Ads set-up already started in this run: Initialize ignored");
    return;
  }
  initializeCalled = true;
  engine::Log::Info("Starting the ads set-up");
  engine::Log::Info("Internet Reachability: " + TrueFalse(engine::Application::InternetReachable()));
  engine::Log::Info("Ad Consent: " + TrueFalse(XMLData::AdConsent()));
  int age = KnownAge();
  engine::Log::Info("Age: " + (age == -1 ? std::string("not set") : Extensions::Color(std::to_string(age), "cyan")));
  engine::AdsService::Initialize([] { OnReady(); });
}

void AdsManager::OnReady() {
  initialized = true;
  engine::Log::Info("Ads SDK initialised");
  // Changes made before this moment are in the value read here.
  engine::AdsService::SetMediationConsent(XMLData::AdConsent());
  if (consentSubscription) XMLData::OnAdConsentChanged.Unsubscribe(consentSubscription);
  consentSubscription = XMLData::OnAdConsentChanged.Subscribe([](bool _consent) {
    engine::Log::Info("Ad Consent: " + TrueFalse(_consent));
    engine::AdsService::SetMediationConsent(_consent);
  });
}

void AdsManager::ResetRun() {
  if (consentSubscription) XMLData::OnAdConsentChanged.Unsubscribe(consentSubscription);
  consentSubscription = 0;
  initializeCalled = initialized = false;
  engine::AdsService::Reset();
}

}  // namespace game
