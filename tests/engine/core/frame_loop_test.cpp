/*
 * Checks that a frame carries on when handlers throw or change the handler lists while it runs.
 * Handlers belong to a phase, and within it the number given to AddHandler sets their order, lower
 * first.
 */
#include "engine/core/FrameLoop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CoreFixture.h"

using namespace engine;

namespace {

class FrameLoopTest : public CoreFixture {};

class Ticker : public Component {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

TEST_F(FrameLoopTest, AFailingHandlerIsLoggedAndTheRestOfTheFrameRuns) {
  LogCapture log;
  std::vector<std::string> ran;
  FrameLoop::AddHandler(FramePhase::Tasks, [] { throw std::runtime_error("no more tasks"); });
  // Order 1 puts it behind the throwing handler, so its entry proves that the exception did not
  // end the phase.
  FrameLoop::AddHandler(FramePhase::Tasks, [&] { ran.push_back("Tasks"); }, 1);
  FrameLoop::AddHandler(FramePhase::EndOfFrame, [&] { ran.push_back("EndOfFrame"); });
  auto* ticker = GameObject::Create("Clock")->AddComponent<Ticker>();
  EXPECT_NO_THROW(Frames(2));
  EXPECT_EQ(ran, (std::vector<std::string>{"Tasks", "EndOfFrame", "Tasks", "EndOfFrame"}));
  EXPECT_EQ(ticker->updates, 2);
  EXPECT_EQ(log.Count("Tasks phase failed: no more tasks"), 2);
}

TEST_F(FrameLoopTest, HandlersMayRemoveThemselvesAndAddOthersWhileAFrameRuns) {
  std::vector<std::string> ran;
  int once = 0;
  // The id is known only after AddHandler returns, so the lambda captures it by reference.
  once = FrameLoop::AddHandler(FramePhase::Input, [&] {
    ran.push_back("once");
    FrameLoop::RemoveHandler(once);
    FrameLoop::AddHandler(FramePhase::Input, [&] { ran.push_back("added"); }, 5);
    // Draw has not begun when Input runs, so this one is already called in the first frame.
    FrameLoop::AddHandler(FramePhase::Draw, [&] { ran.push_back("draw"); });
  });
  FrameLoop::AddHandler(FramePhase::Input, [&] { ran.push_back("next"); }, 1);
  Frames(2);
  EXPECT_EQ(ran, (std::vector<std::string>{"once", "next", "draw", "next", "added", "draw"}))
      << "the handler after a removed one still runs; an added one joins after the phase under way";
}

}  // namespace
