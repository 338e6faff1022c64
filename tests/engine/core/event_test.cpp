/*
 * Checks that raising an event survives handlers that throw, destroy the event, or subscribe and
 * unsubscribe in the middle of the raise. Subscribe returns the id that Unsubscribe takes. Where
 * the raiser is a component, frames drive it through Update; elsewhere the tests call Raise
 * directly.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "CoreFixture.h"

using namespace engine;

namespace {

class EventTest : public CoreFixture {};

// Raises its event from its Update, as a manager announcing something would.
class Announcer : public Component {
 public:
  Event<int> OnTick;

 protected:
  void Update() override { OnTick.Raise(7); }
};

TEST_F(EventTest, AHandlerThatThrowsIsLoggedWithTheRaisingObjectAndTheOthersStillHear) {
  LogCapture log;
  GameObject* spinner = GameObject::Create("Spinner", GameObject::Create("Canvas"));
  auto* announcer = spinner->AddComponent<Announcer>();
  int heard = 0;
  announcer->OnTick.Subscribe([](int) { throw std::runtime_error("wheel jammed"); });
  announcer->OnTick.Subscribe([&](int _v) { heard += _v; });
  EXPECT_NO_THROW(Frames(2));
  // Two frames raise 7 each, which makes 14.
  EXPECT_EQ(heard, 14) << "the second handler heard both raises";
  EXPECT_EQ(log.Count("an event handler on Canvas/Spinner failed: wheel jammed"), 2);
  EXPECT_TRUE(announcer->Enabled()) << "a handler that fails does not disable the raiser";

  Event<> outside;
  outside.Subscribe([] { throw std::logic_error("no object"); });
  EXPECT_NO_THROW(outside.Raise());
  EXPECT_TRUE(log.Contains("an event handler failed: no object"));
}

TEST_F(EventTest, AHandlerMayDestroyTheEventItIsCalledFrom) {
  struct Owner {
    Event<> OnPing;
  };
  auto* owner = new Owner;
  int later = 0;
  // Frees the event while its own Raise is still on the stack, so Raise must not touch its members
  // once this handler returns.
  owner->OnPing.Subscribe([&] { delete owner; });
  owner->OnPing.Subscribe([&] { ++later; });
  owner->OnPing.Raise();  // the address sanitizer sees any touch of the freed event
  EXPECT_EQ(later, 0) << "the raise stops with the event";
}

TEST_F(EventTest, HandlersUnsubscribedDuringARaiseAreSkippedAndAddedOnesHeardNextTime) {
  Event<> e;
  std::vector<int> heard;
  // Captured by reference because the id exists only after the first handler has been subscribed.
  int second = 0;
  e.Subscribe([&] {
    heard.push_back(1);
    e.Unsubscribe(second);
    e.Subscribe([&] { heard.push_back(3); });
  });
  second = e.Subscribe([&] { heard.push_back(2); });
  e.Raise();
  EXPECT_EQ(heard, (std::vector<int>{1}));
  e.Raise();
  // The first handler ran again and added another 3, which would be heard only in a third raise.
  EXPECT_EQ(heard, (std::vector<int>{1, 1, 3}));
}

}  // namespace
