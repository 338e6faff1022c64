/*
 * Checks when the ads service starts, what it logs on the way and which consent it is told.
 * Initialize asks the service to start and the answer comes on a later frame, so the tests step
 * frames before they read Initialized or MediationConsent. The start check runs through a real
 * scene change: an ads manager made beforehand either opens the Age panel or starts the ads. This
 * state outlives a single call, so the table test calls ResetRun before each row.
 */
#include "game/ui/AdsManager.h"

#include <gtest/gtest.h>

#include "PrivacyFixture.h"

using game::AdsManager;
using game::DateTime;
using game::PanelManager;
using game::XMLData;

namespace {

class AdsManagerTest : public PrivacyFixture {
 protected:
  void SetUp() override {
    PrivacyFixture::SetUp();
    // The start check opens the panel called Age, so its template has to be there.
    AddTemplate("Age", AgeTemplate());
    Boot();
  }
  // An ads manager made now registers its check for the next scene's start point; a scene change runs it.
  void StartCheckOnNextScene() {
    engine::GameObject* o = engine::GameObject::Create("Ads");
    o->AddComponent<AdsManager>();
    auto load = game::TransitionManager::LoadScene("Empty", false, false);
    Finish(load);
    Frames(30);
  }
};

TEST_F(AdsManagerTest, InitializeStartsTheServiceOncePerRunAndLogsWhatItGoesBy) {
  // From 2 January 2006 to 15 June 2026 this year's birthday has passed, so the age is 2026 - 2006
  // = 20.
  SetToday(2026, 6, 15);
  XMLData::SetBirthday(*DateTime::FromParts(2006, 1, 2));
  engine::LogCapture log;
  AdsManager::Initialize();
  AdsManager::Initialize();
  EXPECT_EQ(log.Count("Starting the ads set-up"), 1);
  EXPECT_EQ(log.Count("Ads service initialising"), 1);
  // Either value passes: the test pins that the line is logged, not what the connection is.
  EXPECT_TRUE(log.Contains("Internet Reachability: True") || log.Contains("Internet Reachability: False"));
  EXPECT_TRUE(log.Contains("Ad Consent: True"));
  EXPECT_TRUE(log.Contains("Age: 20"));
  EXPECT_FALSE(AdsManager::Initialized()) << "the service answers on a later frame";
  Frames(2);
  EXPECT_TRUE(AdsManager::Initialized());
  EXPECT_EQ(engine::AdsService::MediationConsent(), std::optional<bool>(true));
  AdsManager::Initialize();
  Frames(2);
  EXPECT_EQ(log.Count("Ads service initialising"), 1) << "still once, after readiness too";
}

TEST_F(AdsManagerTest, TheAgeIsLoggedAsNotSetWithoutABirthday) {
  engine::LogCapture log;
  AdsManager::Initialize();
  EXPECT_TRUE(log.Contains("Age: not set"));
}

TEST_F(AdsManagerTest, ThePartnerFlagFollowsConsentFromReadinessOn) {
  AdsManager::Initialize();
  XMLData::SetAdConsent(false);  // before readiness: taken by the flag set when the service is ready
  EXPECT_EQ(engine::AdsService::MediationConsent(), std::nullopt);
  Frames(2);
  EXPECT_EQ(engine::AdsService::MediationConsent(), std::optional<bool>(false));
  engine::LogCapture log;
  XMLData::SetAdConsent(true);
  EXPECT_EQ(engine::AdsService::MediationConsent(), std::optional<bool>(true));
  EXPECT_TRUE(log.Contains("Ad Consent: True"));
  XMLData::SetAdConsent(true);  // no change, no word
  // The prefix matches True and False alike, so a line for the repeated value would make this 2.
  EXPECT_EQ(log.Count("Ad Consent:"), 1);
}

TEST_F(AdsManagerTest, TheStartCheckAsksWhenNoUsableBirthdayIsStoredAndElseStartsTheAdsAtOnce) {
  struct Row {
    const char* Name;
    std::optional<DateTime> Birthday;  // nullopt: none entered
    bool Asks;
    const char* Logged;  // "" for nothing in particular
  };
  // Today still counts as a possible birthday. The age itself plays no part in asking: someone
  // born today starts the ads just as a 20-year-old does.
  const Row rows[] = {
      {"no birthday", std::nullopt, true, ""},
      {"a birthday 20 years ago", DateTime::FromParts(2006, 6, 15), false, ""},
      {"a birthday today", DateTime::FromParts(2026, 6, 15), false, ""},
      {"a birthday in the future", DateTime::FromParts(2027, 1, 1), true, "not a possible date of birth"},
      {"a birthday before 1900", DateTime::FromParts(1899, 12, 31), true, "not a possible date of birth"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // Without the reset a later row would see the start an earlier row made.
    AdsManager::ResetRun();
    // MinValue is how the save holds that no birthday was entered.
    XMLData::SetBirthday(row.Birthday.value_or(DateTime::MinValue()));
    engine::LogCapture log;
    StartCheckOnNextScene();
    EXPECT_EQ(LiveName(), row.Asks ? "Age" : "");
    EXPECT_EQ(AdsManager::Initialized(), !row.Asks) << "asking waits for the answer";
    // For "" the first character is the terminator, so rows with nothing to look for skip the
    // check.
    if (*row.Logged) {
      EXPECT_TRUE(log.Contains(row.Logged));
    }
    // Each row makes its own Ads object, so one that outlived the scene change must not reach the
    // next row.
    if (auto* ads = engine::SceneManager::Find("Ads")) engine::GameObject::DestroyImmediate(ads);
    while (PanelManager::Count() > 0) {
      auto pop = PanelManager::PopPanel();
      Frames(30);
    }
    // Popped without an answer, the question still has to give the back key up.
    EXPECT_EQ(PanelManager::OnBack, nullptr);
    Frames(2);
  }
}

}  // namespace
