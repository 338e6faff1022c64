#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Activity.h"
#include "engine/input/InputBlocker.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

class InputTest : public InputFixture {};

// Samples BackKeyDown in every update, as game code would.
class BackWatcher : public Component {
 public:
  std::vector<bool> Seen;

 protected:
  void Update() override { Seen.push_back(Input::BackKeyDown()); }
};

TEST_F(InputTest, BackKeyIsDownOnlyInTheFrameItWentDown) {
  auto* watcher = GameObject::Create("Watcher")->AddComponent<BackWatcher>();
  Frames(1);
  Input::FeedBackKey();
  Frames(3);
  EXPECT_EQ(watcher->Seen, (std::vector<bool>{false, true, false, false}));
}

TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstFingerCounts) {
  GameObject* canvas = MakeCanvas("Canvas");
  MakeBox("Left", canvas, {300, 500}, {200, 200})->AddComponent<PointerRecorder>();
  MakeBox("Right", canvas, {700, 500}, {200, 200})->AddComponent<PointerRecorder>();
  Input::SetMultiTouchEnabled(false);

  Press({300, 500}, 1);
  Press({700, 500}, 2);  // a second finger while the first is down
  Release({700, 500}, 2);
  Release({300, 500}, 1);
  EXPECT_EQ(Journal(), (Lines{"Left.Down", "Left.Up", "Left.Click"}));
  EXPECT_FALSE(Input::PointerPressed());

  Journal().clear();
  Tap({700, 500});  // once the first finger is up, any finger may be the pointer
  EXPECT_EQ(Journal(), (Lines{"Right.Down", "Right.Up", "Right.Click"}));

  Journal().clear();
  Input::SetMultiTouchEnabled(true);
  Press({300, 500}, 1);
  Press({700, 500}, 2);
  Release({700, 500}, 2);
  Release({300, 500}, 1);
  EXPECT_EQ(Journal(), (Lines{"Left.Down", "Right.Down", "Right.Up", "Right.Click", "Left.Up", "Left.Click"}));
}

TEST_F(InputTest, PointerPositionFollowsThePointer) {
  Press({100, 200});
  EXPECT_TRUE(Input::PointerPressed());
  MoveTo({150, 260});
  EXPECT_EQ(Input::PointerPosition(), Vector2(150, 260));
  Release({160, 270});
  EXPECT_FALSE(Input::PointerPressed());
  EXPECT_EQ(Input::PointerPosition(), Vector2(160, 270));
}

TEST_F(InputTest, SdlEventsBecomePointerAndBackKeyInput) {
  GameObject* canvas = MakeCanvas("Canvas");
  MakeBox("Button", canvas, {100, 1820}, {200, 200})->AddComponent<PointerRecorder>();
  auto mouse = [](Uint32 _type, int _x, int _y, Uint32 _which) {
    SDL_Event e{};
    e.type = _type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = _which;
    e.button.x = _x;
    e.button.y = _y;
    return e;
  };
  // Window y grows downwards: (100, 100) in the window is (100, 1820) on the y-up screen.
  std::vector<Vector2> mapped;
  Input::WindowToScreen identityFlip = [&](Vector2 _w) {
    mapped.push_back(_w);
    return Vector2{_w.x, 1920 - _w.y};
  };
  EXPECT_TRUE(Input::HandleSdlEvent(mouse(SDL_MOUSEBUTTONDOWN, 100, 100, 0), identityFlip));
  EXPECT_TRUE(Input::HandleSdlEvent(mouse(SDL_MOUSEBUTTONUP, 100, 100, 0), identityFlip));
  // The same click reported again as a touch's mouse echo is not a second click.
  EXPECT_FALSE(Input::HandleSdlEvent(mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_TOUCH_MOUSEID), identityFlip));
  EXPECT_FALSE(Input::HandleSdlEvent(mouse(SDL_MOUSEBUTTONUP, 100, 100, SDL_TOUCH_MOUSEID), identityFlip));
  Frames(1);
  EXPECT_EQ(Journal(), (Lines{"Button.Down", "Button.Up", "Button.Click"}));
  EXPECT_EQ(mapped.size(), 2u);

  auto key = [](SDL_Keycode _k, Uint8 _repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = _k;
    e.key.repeat = _repeat;
    return e;
  };
  struct Case {
    SDL_Keycode Key;
    Uint8 Repeat;
    bool Back;
  } cases[] = {{SDLK_ESCAPE, 0, true}, {SDLK_AC_BACK, 0, true}, {SDLK_ESCAPE, 1, false}, {SDLK_a, 0, false}};
  for (const Case& c : cases) {
    Input::HandleSdlEvent(key(c.Key, c.Repeat));
    Frames(1);
    EXPECT_EQ(Input::BackKeyDown(), c.Back) << SDL_GetKeyName(c.Key) << " repeat " << int(c.Repeat);
  }
}

TEST_F(InputTest, TheBlockerSwallowsTapsWhileShown) {
  GameObject* canvas = MakeCanvas("Canvas");
  MakeBox("Button", canvas, {500, 500}, {300, 300})->AddComponent<PointerRecorder>();
  InputBlocker* blocker = InputBlocker::Create();
  EXPECT_FALSE(blocker->IsShown());

  blocker->SetShown(true);
  Tap({500, 500});
  EXPECT_TRUE(Journal().empty());

  blocker->SetShown(false);
  Tap({500, 500});
  EXPECT_EQ(Journal(), (Lines{"Button.Down", "Button.Up", "Button.Click"}));

  // Shown in the middle of a press: the button is released but does not click.
  Journal().clear();
  Press({500, 500});
  blocker->SetShown(true);
  Release({500, 500});
  EXPECT_EQ(Journal(), (Lines{"Button.Down", "Button.Up"}));
}

}  // namespace

// What input asks of a resting loop: fed input waits for the next frame, and so does a pointer held down.
TEST_F(InputTest, FedInputAndAHeldPointerKeepFramesComingAndAReleasedOneLetsTheLoopRest) {
  TaskScheduler::Reset();
  TweenManager::Reset();
  Frames(3);  // the set-up's changes are drawn and settled
  EXPECT_GT(Activity::NextFrameIn(), 0) << "nothing fed";
  Input::FeedPointerDown(FINGER, {10, 10});
  EXPECT_EQ(Activity::NextFrameIn(), 0);
  Frames(3);
  EXPECT_EQ(Activity::NextFrameIn(), 0) << "still held";
  Input::FeedPointerUp(FINGER, {10, 10});
  Frames(3);
  EXPECT_GT(Activity::NextFrameIn(), 0);
  Input::FeedBackKey();
  EXPECT_EQ(Activity::NextFrameIn(), 0);
}
