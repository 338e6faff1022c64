#include "engine/platform/AdsService.h"

#include <gtest/gtest.h>

#include "engine/async/TaskScheduler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using engine::AdsService;
using engine::Time;

namespace {

class AdsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AdsService::Reset();
    engine::TaskScheduler::Reset();
    Time::Reset();
    Time::Advance(STEP);
  }
  void TearDown() override {
    AdsService::Reset();
    engine::TaskScheduler::Reset();
  }
  static constexpr float STEP = 1.f / 60.f;
  // The rest of a frame after the code under test ran: its update phase, as the frame loop runs it.
  static void FinishFrame() { engine::TaskScheduler::RunUpdatePhase(); }
  static void NextFrame() {
    Time::Advance(STEP);
    engine::TaskScheduler::RunUpdatePhase();
  }
};

}  // namespace

TEST_F(AdsServiceTest, CompletesOnALaterFrameNotTheSameOne) {
  int completions = 0;
  AdsService::Initialize([&] { ++completions; });
  FinishFrame();  // same frame: a real service could not have answered yet
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(AdsService::Initialized());

  NextFrame();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(AdsService::Initialized());

  NextFrame();
  EXPECT_EQ(completions, 1) << "completion is reported once";
}

TEST_F(AdsServiceTest, SecondInitialiseIsIgnoredWithALogLine) {
  int first = 0, second = 0;
  AdsService::Initialize([&] { ++first; });
  engine::LogCapture log;
  AdsService::Initialize([&] { ++second; });  // while the first is pending
  NextFrame();
  AdsService::Initialize([&] { ++second; });  // after it completed
  NextFrame();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(log.Count("second initialise ignored"), 2);
}

TEST_F(AdsServiceTest, CompletionMayCallBackIntoTheService) {
  AdsService::Initialize([] {
    AdsService::SetMediationConsent(true);
    AdsService::Initialize(nullptr);
  });
  engine::LogCapture log;
  NextFrame();
  EXPECT_EQ(AdsService::MediationConsent(), true);
  EXPECT_TRUE(log.Contains("second initialise ignored"));
}

TEST_F(AdsServiceTest, AReportFromBeforeAResetDoesNotCompleteTheNextStart) {
  int stale = 0, fresh = 0;
  AdsService::Initialize([&] { ++stale; });
  AdsService::Reset();
  Time::Advance(STEP);
  AdsService::Initialize([&] { ++fresh; });
  FinishFrame();  // the stale report is due now; the fresh start must still wait a frame
  EXPECT_EQ(fresh, 0);
  NextFrame();
  EXPECT_EQ(stale, 0);
  EXPECT_EQ(fresh, 1);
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
