#include "engine/automation/Monkey.h"

#include <gtest/gtest.h>

#include <string>

#include "ScriptFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Text.h"

using namespace engine;

namespace {

class MonkeyTest : public ScriptFixture {
 protected:
  // Plays the monkey on the test scene until it is done (or a limit, so a broken one cannot hang).
  int Play(Monkey& _monkey, int _maxFrames = 20000) {
    _monkey.SetScreenshotPath((dir / "failure.png").string());
    _monkey.Start();
    sawTapped = false;
    for (int i = 0; i < _maxFrames && !_monkey.Finished(); ++i) {
      Frames(1);
      sawTapped = sawTapped || Label().rfind("Tapped", 0) == 0;
      if (Application::QuitRequested()) _monkey.NotifyQuit();
    }
    return _monkey.Finished() ? _monkey.ExitCode() : -1;
  }
  bool sawTapped = false;  // the counter's button was really pressed at some point
  std::string Label() { return SceneManager::Find("Canvas/Label")->GetComponent<Text>()->GetText(); }
};

// The scene quits on the back key, so a run ends when the monkey's own back presses (or its time) come.
TEST_F(MonkeyTest, ASeedPlaysTheSameActionsAgainAndTheBackKeyQuitsAtTheEnd) {
  std::string first;
  for (int run = 0; run < 2; ++run) {
    LoadScene(true);
    Monkey monkey(20, 42);
    EXPECT_EQ(Play(monkey), 0) << monkey.Message();
    EXPECT_NE(monkey.Message().find("passed"), std::string::npos) << monkey.Message();
    EXPECT_TRUE(sawTapped) << "no tap reached the button";
    std::string summary = monkey.Summary();
    EXPECT_NE(summary.find("tap "), std::string::npos) << summary;
    if (run == 0) first = summary;
    else EXPECT_EQ(summary, first) << "the same seed played differently";
    SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName("Scenario"));
    Frames(1);
    Application::ClearQuitRequest();
  }
}

TEST_F(MonkeyTest, AFailureNamesTheSeedTheFrameAndTheLastActions) {
  struct Case {
    const char* Name;
    std::function<void(Monkey&)> Arrange;
    const char* Message;
  } cases[] = {
      {"an unexpected error line", [](Monkey&) { Log::Error("the sky fell"); }, "an error in the log: the sky fell"},
      {"a check that breaks",
       [](Monkey& _m) {
         _m.AddCheck({"sky", [] { return std::optional<std::string>("it fell"); }});
       },
       "sky: it fell"},
      {"a game whose back key does not quit", [](Monkey&) {}, "did not quit after 20 presses"},
  };
  for (const Case& c : cases) {
    // The scene does not quit on back here: the third case keeps running after every press.
    LoadScene(false);
    Monkey monkey(1, 7);
    c.Arrange(monkey);
    EXPECT_EQ(Play(monkey), 1) << c.Name;
    EXPECT_NE(monkey.Message().find(c.Message), std::string::npos) << c.Name << ": " << monkey.Message();
    EXPECT_NE(monkey.Message().find("seed 7"), std::string::npos) << monkey.Message();
    EXPECT_NE(monkey.Message().find("at frame "), std::string::npos) << monkey.Message();
    SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName("Scenario"));
    Frames(1);
    Application::ClearQuitRequest();
  }
}

TEST_F(MonkeyTest, ExpectedErrorsAndFilteredObjectsAreLeftAlone) {
  LoadScene(true);
  Monkey monkey(10, 3);
  monkey.ExpectErrorsContaining("stand-in");
  monkey.SetTapFilter([](const GameObject& _o) { return _o.Name() != "Next"; });
  Log::Error("the stand-in refused");
  EXPECT_EQ(Play(monkey), 0) << monkey.Message();
  EXPECT_FALSE(sawTapped) << "the filtered button was tapped";
}

}  // namespace
