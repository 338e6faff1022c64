/*
 * Plays short scripts against a test scene and checks the exit code, the message and what the
 * scene shows afterwards. A script is loaded from a file or a string, and the frame loop then
 * moves it on from command to command until the runner is finished. Exit code 0 means the script
 * passed, 1 that a command failed or the run was cut short, and 2 that the script could not be
 * read or parsed. Tests that act in the middle of a run start the runner themselves and step
 * frames by hand.
 */
#include "engine/automation/ScriptRunner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <stdexcept>

#include "ScriptFixture.h"
#include "engine/automation/IVisibleState.h"
#include "engine/automation/ObjectQuery.h"
#include "engine/core/Activity.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/input/InputBlocker.h"

using namespace engine;

namespace {

class ScriptRunnerTest : public ScriptFixture {};

TEST_F(ScriptRunnerTest, TheScenarioScriptPlaysTheTestSceneToTheEnd) {
  LoadScene();
  ScriptRunner runner;
  std::vector<std::string> shots;
  // Takes the place of the real capture: it records the path and reports success, so no picture is
  // needed and the path can be checked to arrive still relative.
  runner.SetScreenCapture([&](const std::string& _path, std::string&) {
    shots.push_back(_path);
    return true;
  });
  ASSERT_TRUE(runner.Load(Fixture("scenario.script"))) << runner.Message();
  EXPECT_EQ(Play(runner), 0) << runner.Message();
  EXPECT_EQ(shots, (std::vector<std::string>{"out/shot.png"}));

  // The dump went to the current directory and shows the tree and what the objects show.
  std::ifstream in(dir / "out" / "tree.json");
  ASSERT_TRUE(in) << "dump written relative to the current directory";
  std::stringstream ss;
  ss << in.rdbuf();
  std::string json = ss.str();
  for (const char* piece : {"\"path\": \"Canvas/Label\"", "\"text\": \"Back pressed\"", "\"type\": \"Toggle\"",
                            "\"isOn\": false", "\"on\": false", "\"content\": \"Canvas/List/Content\"",
                            "\"scrollPosition\": [", "\"activeSelf\": false", "\"alpha\": 0.5",
                            "\"movementType\": \"Clamped\"", "\"name\": \"Scenario\""})
    EXPECT_NE(json.find(piece), std::string::npos) << piece;
  // A cheap check that the dump was not cut off. Brackets inside strings are counted too, so it
  // holds only while the names and texts of the scene have balanced ones.
  EXPECT_EQ(std::count(json.begin(), json.end(), '{'), std::count(json.begin(), json.end(), '}'));
  EXPECT_EQ(std::count(json.begin(), json.end(), '['), std::count(json.begin(), json.end(), ']'));
}

TEST_F(ScriptRunnerTest, FailuresEndWithOneAndNameTheLineAndWhatWasFound) {
  struct Case {
    const char* Script;
    const char* Message;
  } cases[] = {
      {"tap Next\nexpect text \"Nope\" Label\nquit", "test.script:2: expect text \"Nope\" Label: found \"Tapped 1\" on Canvas/Label"},
      {"wait 0.1\nuntil Missing Thing", "test.script:2: until Missing Thing: after 10 s no object matches \"Missing Thing\""},
      {"until-gone Next", "test.script:1: until-gone Next: after 10 s still there: Canvas/Next"},
      {"tap Hidden", "test.script:1: tap Hidden: after 10 s no active object matches \"Hidden\" (found inactive: Canvas/Hidden)"},
      {"tap Panel", "test.script:1: tap Panel: after 10 s nothing at the centre of Canvas/Panel takes touches"},
      {"expect count 2 Content/Item", "found 3 active matches"},
      {"expect active true Hidden", "found only inactive: Canvas/Hidden"},
      {"expect active false Next", "found active: Canvas/Next"},
      {"expect on true Next", "Canvas/Next has no toggle"},
      {"expect value 1 Next", "Canvas/Next has no value"},
      {"expect alpha 1 Panel", "found \"0.5\" on Canvas/Panel"},
      {"expect-log never said", "no log line contains \"never said\""},
  };
  for (const Case& c : cases) {
    LoadScene();
    ScriptRunner runner;
    EXPECT_EQ(PlayText(c.Script, runner), 1) << c.Script;
    EXPECT_NE(runner.Message().find(c.Message), std::string::npos) << runner.Message();
    // A case may change the scene, as a tap does, so the next one needs a fresh copy. The unload
    // is asynchronous; the frame after it lets it go through before a scene of the same name is
    // loaded.
    SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName("Scenario"));
    Frames(1);
  }
}

TEST_F(ScriptRunnerTest, TextIsComparedAsWrittenOrAsReadWithoutTags) {
  LoadScene();
  SceneManager::Find("Canvas/Label")->GetComponent<Text>()->SetText("<color=\"cyan\">12</color> coins");
  for (const char* script : {"expect text \"<color=\\\"cyan\\\">12</color> coins\" Label", "expect text \"12 coins\" Label",
                             "expect text \"12 coins\" Canvas"}) {
    ScriptRunner runner;
    EXPECT_EQ(PlayText(script, runner), 0) << script << ": " << runner.Message();
  }
  ScriptRunner runner;
  // The whole text has to match: "12" is only the start of "12 coins", so this fails.
  EXPECT_EQ(PlayText("expect text 12 Label", runner), 1);
}

TEST_F(ScriptRunnerTest, UntilGivesUpAfterTenSecondsOfGameTime) {
  LoadScene();
  ScriptRunner runner;
  int64_t start = Time::FrameCount();
  EXPECT_EQ(PlayText("until Nobody", runner), 1);
  // Ten seconds in steps of 1/60 s are 600 frames; the tolerance leaves room for the frames that
  // start and end the run.
  EXPECT_NEAR(double(Time::FrameCount() - start), 600, 2);

  // until-gone passes once the object goes, whenever that is.
  ScriptRunner second;
  ASSERT_TRUE(second.LoadText("until-gone Next", "gone.script"));
  second.Start();
  Frames(30);
  EXPECT_FALSE(second.Finished());
  // Deactivating is enough: until-gone looks for active matches, so the object need not be
  // destroyed.
  SceneManager::Find("Canvas/Next")->SetActive(false);
  Frames(1);
  EXPECT_TRUE(second.Finished());
  EXPECT_EQ(second.ExitCode(), 0);
}

// The natural first script of a new screen ("until Next", "tap Next") must not tap the click blocker of
// the change still under way: the press waits until a touch at the object's centre reaches it.
TEST_F(ScriptRunnerTest, PointerCommandsWaitUntilNothingCoversTheirObject) {
  struct Case {
    const char* Script;
    const char* Check;  // a line that passes only if the press reached the object
  } cases[] = {
      {"until Next\ntap Next", "expect text \"Tapped 1\" Label"},
      {"tap Next/Caption", "expect text \"Tapped 1\" Label"},  // the touch reaches the button holding it
      {"hold 0.5 Hold", "expect-log held for 30 frames"},  // held from the press, not from the first wait
      {"drag 0 1000 0.25 List", "expect value 0 List"},
  };
  for (const Case& c : cases) {
    LoadScene();
    InputBlocker* blocker = InputBlocker::Create();
    blocker->SetShown(true);
    ScriptRunner runner;
    ASSERT_TRUE(runner.LoadText(std::string(c.Script) + "\n" + c.Check, "t.script")) << runner.Message();
    runner.Start();
    // Two seconds, well under the ten-second limit, so a covered press must still be waiting. It
    // is also longer than the 0.5 s hold and the 0.25 s drag, so a command that counted its time
    // from the first wait would be over by now.
    Frames(120);
    EXPECT_FALSE(runner.Finished()) << c.Script << ": " << runner.Message();
    // With the cover gone the same command goes on, and the Check line then proves that the press
    // reached the object and did not merely run out its time.
    blocker->SetShown(false);
    EXPECT_EQ(Play(runner), 0) << c.Script << ": " << runner.Message();
    // The test made the blocker itself rather than loading it with the scene, so it is removed
    // separately, and at once, before the next case creates its own.
    GameObject::DestroyImmediate(blocker->Owner());
    SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName("Scenario"));
    Frames(1);
  }
}

TEST_F(ScriptRunnerTest, APointerCommandStillCoveredAfterTenSecondsFailsOnItsOwnLineNamingTheCover) {
  for (const char* command : {"tap Next", "hold 1 Hold", "drag 0 100 0.5 List"}) {
    LoadScene();
    InputBlocker* blocker = InputBlocker::Create();
    blocker->SetShown(true);
    ScriptRunner runner;
    int64_t start = Time::FrameCount();
    EXPECT_EQ(PlayText(std::string("wait 0\n") + command + "\nexpect text Ready Label", runner), 1) << command;
    EXPECT_NEAR(double(Time::FrameCount() - start), 600, 3) << command;
    // The text stops at "Canvas/" because the object that follows differs from command to command.
    EXPECT_NE(runner.Message().find(std::string("test.script:2: ") + command + ": after 10 s Canvas/"), std::string::npos)
        << runner.Message();
    EXPECT_NE(runner.Message().find("is still covered by Click Blocker"), std::string::npos) << runner.Message();
    EXPECT_EQ(SceneManager::Find("Canvas/Label")->GetComponent<Text>()->GetText(), "Ready") << "nothing was touched";
    GameObject::DestroyImmediate(blocker->Owner());
    SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName("Scenario"));
    Frames(1);
  }
}

TEST_F(ScriptRunnerTest, TheBackKeyWaitsUntilTheGameTakesIt) {
  LoadScene();
  bool accepted = false;
  ScriptRunner runner;
  // The flag is captured by reference and the runner asks again while it waits, so setting it to
  // true later releases the key.
  runner.SetBackKeyAccepted([&] { return accepted; });
  ASSERT_TRUE(runner.LoadText("back\nexpect text \"Back pressed\" Label", "t.script"));
  runner.Start();
  Frames(60);
  EXPECT_FALSE(runner.Finished()) << runner.Message();
  // Still "Ready", so the key is being held back, not sent to a game that would ignore it.
  EXPECT_EQ(SceneManager::Find("Canvas/Label")->GetComponent<Text>()->GetText(), "Ready");
  accepted = true;
  EXPECT_EQ(Play(runner), 0) << runner.Message();

  accepted = false;
  ScriptRunner blocked;
  blocked.SetBackKeyAccepted([&] { return accepted; });
  EXPECT_EQ(PlayText("wait 0\nback\nquit", blocked), 1);
  EXPECT_EQ(blocked.Message(), "test.script:2: back: after 10 s the game still does not take the back key (input is blocked)");
}

TEST_F(ScriptRunnerTest, ATapWaitsForItsObjectToBecomeActive) {
  LoadScene();
  ScriptRunner runner;
  ASSERT_TRUE(runner.LoadText("tap Hidden\nquit", "t.script"));
  runner.Start();
  Frames(30);
  EXPECT_FALSE(runner.Finished()) << runner.Message();
  // Hidden is inactive, so the search has to include inactive objects. front() relies on the scene
  // having this object; on an empty result it would be undefined.
  ObjectQuery::FindAll("Canvas/Hidden", true).front()->SetActive(true);
  EXPECT_EQ(Play(runner), 0) << runner.Message();
}

TEST_F(ScriptRunnerTest, TheGameQuittingEndsTheRunPassingOnlyOnTheLastCommand) {
  struct Case {
    const char* Script;
    int Code;
    const char* Message;
  } cases[] = {
      {"back", 0, "the game quit at the end of the script"},
      {"tap Next\nback", 0, "the game quit at the end of the script"},
      {"back\nwait 1", 1, "test.script:2: wait 1: the game quit before this command ran"},
      {"back\nexpect text Ready Label", 1, "test.script:2:"},
  };
  for (const Case& c : cases) {
    LoadScene(true);
    // The quit request is kept by Application, outside the scene and the runner, so one left over
    // from the previous case would end this run too early.
    Application::ClearQuitRequest();
    ScriptRunner runner;
    EXPECT_EQ(PlayText(c.Script, runner), c.Code) << c.Script;
    EXPECT_NE(runner.Message().find(c.Message), std::string::npos) << runner.Message();
    SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName("Scenario"));
    Frames(1);
  }
}

TEST_F(ScriptRunnerTest, ARunCutShortFailsTheCommandItWasOn) {
  LoadScene();
  ScriptRunner runner;
  ASSERT_TRUE(runner.LoadText("tap Next\nwait 5\nquit", "long.script"));
  runner.Start();
  Frames(20);
  runner.Stop("the frame limit was reached");
  EXPECT_EQ(runner.ExitCode(), 1);
  EXPECT_EQ(runner.Message(), "long.script:2: wait 5: the frame limit was reached");
}

TEST_F(ScriptRunnerTest, UnreadableAndBrokenScriptsEndWithTwo) {
  // A failed load leaves the runner finished without a Start, so a loop that waits for Finished
  // ends at once.
  ScriptRunner missing;
  EXPECT_FALSE(missing.Load((dir / "no such.script").string()));
  EXPECT_TRUE(missing.Finished());
  EXPECT_EQ(missing.ExitCode(), 2);
  EXPECT_NE(missing.Message().find("cannot read the script"), std::string::npos);

  ScriptRunner folder;
  EXPECT_FALSE(folder.Load(dir.string()));
  EXPECT_EQ(folder.ExitCode(), 2);

  // A FIFO with no writer would block open() for ever.
  ASSERT_EQ(::mkfifo((dir / "pipe.script").c_str(), 0600), 0);
  ScriptRunner fifo;
  EXPECT_FALSE(fifo.Load((dir / "pipe.script").string()));
  EXPECT_EQ(fifo.ExitCode(), 2);
  EXPECT_NE(fifo.Message().find("not a regular file"), std::string::npos) << fifo.Message();

  // "wait 0" and its newline are 7 bytes, the padding is exactly the limit and the last newline
  // adds one, so the file is 8 bytes too large. The padding is a comment, so size is the only
  // thing wrong with it. The temporary stream closes the file at the end of the statement, before
  // Load reads it.
  std::ofstream(dir / "huge.script") << "wait 0\n" << std::string(Script::MAX_FILE_BYTES, '#') << "\n";
  ScriptRunner huge;
  EXPECT_FALSE(huge.Load((dir / "huge.script").string()));
  EXPECT_EQ(huge.ExitCode(), 2);
  EXPECT_NE(huge.Message().find("larger than 1 MiB"), std::string::npos) << huge.Message();

  std::ofstream(dir / "bom.script") << "\xEF\xBB\xBFwait 0\n";
  ScriptRunner bom;
  EXPECT_TRUE(bom.Load((dir / "bom.script").string())) << bom.Message();

  ScriptRunner broken;
  // The valid first line does not help: the text is parsed as a whole, so one bad line refuses the
  // script before anything runs.
  EXPECT_FALSE(broken.LoadText("wait 1\ntapp Next\n", "broken.script"));
  EXPECT_EQ(broken.ExitCode(), 2);
  EXPECT_EQ(broken.Message(), "broken.script:2: unknown command 'tapp'");
}

TEST_F(ScriptRunnerTest, WaitsHoldsAndDragsTakeTheirTimeInFixedSteps) {
  LoadScene();
  // At 60 steps a second, holding for 0.5 s is 30 frames and one more makes 31; dragging for 0.25
  // s is 15 frames and two more make 17.
  struct Case {
    const char* Script;
    int Frames;  // from the first end of frame to the end of the run
  } cases[] = {
      {"frames 5", 5},
      {"wait 1", 60},
      {"wait 0", 0},
      // tap: press, release, one frame for the release to land
      {"tap Next", 2},
      {"hold 0.5 Hold", 31},
      {"drag 0 100 0.25 List", 17},
  };
  for (const Case& c : cases) {
    ScriptRunner runner;
    ASSERT_TRUE(runner.LoadText(c.Script, "t.script"));
    runner.Start();
    int frames = 0;
    Frames(1);  // the first end of frame starts the script
    // The bound ends a run that never finishes; the longest case needs 60 frames.
    while (!runner.Finished() && frames < 1000) {
      Frames(1);
      ++frames;
    }
    EXPECT_EQ(frames, c.Frames) << c.Script;
    EXPECT_EQ(runner.ExitCode(), 0) << runner.Message();
  }
}

// In real time (--real-time) the runner keeps the clock and asks a resting loop only for what its command
// needs: a wait for its end, every other command for every frame.
TEST_F(ScriptRunnerTest, OnTheClockAWaitLetsTheLoopRestUntilItsEndAndOtherCommandsLookEveryFrame) {
  LoadScene();
  Frames(5);  // the scene settles: nothing needs a frame
  // A fixed step of 0 puts time on the clock: the seconds given to RunFrame below are then the
  // time that passes, so a single frame can stand for a long rest.
  Time::SetFixedDelta(0);
  ScriptRunner runner;
  runner.SetRealTime(true);
  ASSERT_TRUE(runner.LoadText("wait 5\nframes 2\n", "t.script"));
  runner.Start();
  EXPECT_EQ(Time::FixedDelta(), 0) << "the run stays on the clock";
  FrameLoop::RunFrame(1.f / 60.f);  // the first end of frame starts the wait
  EXPECT_NEAR(Activity::NextFrameIn(), 5, 1e-3);
  FrameLoop::RunFrame(2.f);  // two seconds of rest, and a frame
  EXPECT_NEAR(Activity::NextFrameIn(), 3, 1e-3);
  // This uses up the wait (5 - 2 - 3 = 0), and the runner moves on to "frames 2" within the same
  // frame.
  FrameLoop::RunFrame(3.f);
  EXPECT_FALSE(runner.Finished());
  EXPECT_EQ(Activity::NextFrameIn(), 0) << "frames 2 counts frames";
  FrameLoop::RunFrame(1.f / 60.f);
  FrameLoop::RunFrame(1.f / 60.f);
  EXPECT_TRUE(runner.Finished());
  EXPECT_EQ(runner.ExitCode(), 0) << runner.Message();
}

}  // namespace

namespace {

// A component whose state cannot be described: reading it throws, as a broken component might.
class UnreadableState : public engine::Component, public engine::IVisibleState {
 public:
  void DescribeState(engine::VisibleState&) const override { throw std::runtime_error("state unreadable"); }
};

TEST_F(ScriptRunnerTest, AStepThatThrowsFailsTheRunOnItsLineInsteadOfRepeatingEveryFrame) {
  LoadScene();
  SceneManager::Find("Canvas/Label")->AddComponent<UnreadableState>();
  ScriptRunner runner;
  // Made before the run, so that it hears everything logged from the first frame on.
  LogCapture log;
  EXPECT_EQ(PlayText("wait 0\nexpect text Ready Label\nquit", runner), 1);
  EXPECT_NE(runner.Message().find("test.script:2: expect text Ready Label: state unreadable"), std::string::npos)
      << runner.Message();
  EXPECT_EQ(log.Count("state unreadable"), 1) << "failed once, not logged again every frame";
}

}  // namespace
