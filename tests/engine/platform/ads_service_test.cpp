#include "engine/platform/AdsService.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

using engine::AdsService;
using engine::Time;

namespace {

class AdsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AdsService::Reset();
    Time::Reset();
    Time::Advance(0.016f);
  }
  void TearDown() override { AdsService::Reset(); }
};

}  // namespace

TEST_F(AdsServiceTest, CompletesOnALaterFrameNotTheSameOne) {
  int completions = 0;
  AdsService::Initialize([&] { ++completions; });
  AdsService::Tick();  // same frame: a real service could not have answered yet
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(AdsService::Initialized());

  Time::Advance(0.016f);
  AdsService::Tick();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(AdsService::Initialized());

  Time::Advance(0.016f);
  AdsService::Tick();
  EXPECT_EQ(completions, 1) << "completion is reported once";
}

TEST_F(AdsServiceTest, SecondInitialiseIsIgnoredWithALogLine) {
  int first = 0, second = 0;
  AdsService::Initialize([&] { ++first; });
  engine::LogCapture log;
  AdsService::Initialize([&] { ++second; });  // while the first is pending
  Time::Advance(0.016f);
  AdsService::Tick();
  AdsService::Initialize([&] { ++second; });  // after it completed
  Time::Advance(0.016f);
  AdsService::Tick();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(log.Count("second initialise ignored"), 2);
}

TEST_F(AdsServiceTest, CompletionMayCallBackIntoTheService) {
  AdsService::Initialize([] {
    AdsService::SetMediationConsent(true);
    AdsService::Initialize(nullptr);
  });
  Time::Advance(0.016f);
  engine::LogCapture log;
  AdsService::Tick();
  EXPECT_EQ(AdsService::MediationConsent(), true);
  EXPECT_TRUE(log.Contains("second initialise ignored"));
}

TEST_F(AdsServiceTest, ConsentFlagIsKeptAndLogged) {
  EXPECT_EQ(AdsService::MediationConsent(), std::nullopt);
  engine::LogCapture log;
  AdsService::SetMediationConsent(false);
  EXPECT_EQ(AdsService::MediationConsent(), false);
  AdsService::SetMediationConsent(true);
  EXPECT_EQ(AdsService::MediationConsent(), true);
  EXPECT_TRUE(log.Contains("consent: false"));
  EXPECT_TRUE(log.Contains("consent: true"));
}
