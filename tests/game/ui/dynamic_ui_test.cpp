/*
 * Checks an interface element that slides between its authored place and a retracted one when a
 * signal comes. Two elements are built: one follows scene loads through OnLoadingChanged, the
 * other, with useCustomEvent, follows TriggerCustomEvent. The two read their signal in opposite
 * senses: true sends the load follower away but brings the other one out. The loading signal is
 * static and outlives a test, so its listeners are cleared around each one.
 */
#include "game/ui/DynamicUI.h"

#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "game/core/TransitionManager.h"

using engine::GameObject;
using engine::Vector2;
using game::DynamicUI;
using game::TransitionManager;

namespace {

constexpr Vector2 OUT{0, 100};    // as authored: where it shows
constexpr Vector2 AWAY{0, -300};  // off screen

class DynamicUITest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    // Cleared before Build, since clearing afterwards could cut off the new elements' own
    // listeners.
    TransitionManager::OnLoadingChanged.Clear();
    canvas = Build(R"(
      <Object name="Loading Follower"><RectTransform anchoredPosition="0 100"/><DynamicUI retractedPosition="0 -300"/></Object>
      <Object name="Signal Follower"><RectTransform anchoredPosition="0 100"/>
        <DynamicUI retractedPosition="0 -300" useCustomEvent="true"/></Object>)");
  }
  void TearDown() override {
    TransitionManager::OnLoadingChanged.Clear();
    ControlFixture::TearDown();
  }
  Vector2 At(const char* _name) { return canvas->Find(_name)->Transform()->AnchoredPosition(); }
  void ExpectAt(const char* _name, Vector2 _where) {
    EXPECT_NEAR(At(_name).x, _where.x, 1e-3) << _name;
    EXPECT_NEAR(At(_name).y, _where.y, 1e-3) << _name;
  }
  GameObject* canvas = nullptr;
};

TEST_F(DynamicUITest, StartsAwayAndEachFollowsOnlyItsOwnSignal) {
  // Creation alone moves nothing; the element goes away in its first frame.
  ExpectAt("Loading Follower", OUT);
  Frames(1);
  ExpectAt("Loading Follower", AWAY);
  ExpectAt("Signal Follower", AWAY);

  // (what happens, where each one is 0.5 s later)
  struct Step {
    const char* Name;
    std::function<void()> Act;
    const char* Moving;
    Vector2 Loading, Signal;
  };
  // The steps build on each other: the element that is not moving is expected where an earlier
  // step left it, so their order matters.
  const Step steps[] = {
      {"a load ends", [] { TransitionManager::OnLoadingChanged.Raise(false); }, "Loading Follower", OUT, AWAY},
      {"the signal says on", [] { DynamicUI::TriggerCustomEvent(true); }, "Signal Follower", OUT, OUT},
      {"a load starts", [] { TransitionManager::OnLoadingChanged.Raise(true); }, "Loading Follower", AWAY, OUT},
      {"the signal says off", [] { DynamicUI::TriggerCustomEvent(false); }, "Signal Follower", AWAY, AWAY},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.Name);
    s.Act();
    // 15 + 16 = 31 frames: about half of the 0.5 s slide, then the rest with a frame to spare at
    // 60 a second.
    Frames(15);
    Vector2 mid = At(s.Moving);
    EXPECT_GT(mid.y, AWAY.y + 1) << "on its way";
    EXPECT_LT(mid.y, OUT.y - 1) << "on its way";
    Frames(16);
    ExpectAt("Loading Follower", s.Loading);
    ExpectAt("Signal Follower", s.Signal);
  }
}

TEST_F(DynamicUITest, EveryMoveStartsFromTheFarEndAndRetractExtendWorkDirectly) {
  Frames(1);
  auto* ui = canvas->Find("Loading Follower")->GetComponent<DynamicUI>();
  ui->Extend();
  Frames(6);
  ui->Retract();  // interrupts: jumps out, then slides away
  // No frame has passed since Retract, so the element jumped to the far end instead of sliding on
  // from where it was.
  ExpectAt("Loading Follower", OUT);
  Frames(31);
  ExpectAt("Loading Follower", AWAY);
}

TEST_F(DynamicUITest, ADestroyedElementStopsListening) {
  size_t before = TransitionManager::OnLoadingChanged.Count();
  GameObject::DestroyImmediate(canvas->Find("Loading Follower"));
  // Compared with the count before, so the test does not depend on how many listeners there are.
  EXPECT_EQ(TransitionManager::OnLoadingChanged.Count(), before - 1);
  // A listener left behind would now be called for a destroyed element.
  TransitionManager::OnLoadingChanged.Raise(false);
  DynamicUI::TriggerCustomEvent(true);
  Frames(31);
  ExpectAt("Signal Follower", OUT);
}

}  // namespace
