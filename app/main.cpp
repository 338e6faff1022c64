// dazzle: the game's executable. Parses the command line, opens the window (or the headless screen),
// starts the game and runs the frame loop until the game quits.
//
// Sections: events; the clock the pacer waits on; main.
#include <SDL.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>

#include "app/AllocationCount.h"
#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/Monkey.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Activity.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Gallery.h"
#include "engine/platform/MainLoop.h"
#include "engine/render/Display.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/UiRenderer.h"
#include "game/GameApp.h"
#include "game/core/GameManager.h"
#include "game/core/MonkeyChecks.h"

namespace {

constexpr float DESIGN_HEIGHT = 1920;

// ---- events ----

// The event a wake posts into a window's queue (a worker's result ends the rest); it carries nothing.
Uint32 wakeEvent = 0;

// A quit from outside (the window closed, SIGTERM or SIGINT, which SDL turns into SDL_QUIT) ends the
// game like its own quit, but a script it interrupts was cut short: that run fails, whichever command
// it was on. Only the game's own quit on the last command is a script's normal end.
void PumpEvents(engine::ScriptRunner* _script, engine::Monkey* _monkey) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      if (_script) _script->Stop("the run was cut short: the game was told to stop from outside");
      if (_monkey) _monkey->NotifyQuit();
      engine::Application::Quit();
    }
    engine::Display::HandleEvent(e);
    engine::Input::HandleSdlEvent(e, [](engine::Vector2 _w) { return engine::Display::WindowToScreen(_w.x, _w.y); });
  }
}

// ---- the clock the pacer waits on ----

// A window rests in SDL's event wait, which sleeps on the display connection until an event comes (the
// wake posts one). Headless there is no such connection, and SDL's wait would poll every millisecond,
// so the rest waits for a wake instead. Either way the wait is cut into slices: SDL turns SIGTERM and
// SIGINT into a quit only when its queue is looked at, which the end of a slice does.
class AppClock : public engine::FramePacer::Clock {
 public:
  explicit AppClock(bool _window) : window(_window), frequency(double(SDL_GetPerformanceFrequency())) {}

  double Now() override { return double(SDL_GetPerformanceCounter()) / frequency; }

  void Sleep(double _seconds) override {
    if (engine::MainLoop::PlatformPaces()) return;  // the browser paces: blocking would freeze the page
    long ms = std::lround(_seconds * 1000.0);
    if (ms > 0) SDL_Delay(Uint32(ms));
  }

  void Rest(double _seconds) override {
    if (engine::MainLoop::PlatformPaces()) return;
    const double until = Now() + _seconds;
    for (;;) {
      const double left = until - Now();
      if (left <= 0) return;
      const double slice = std::min(left, SLICE);
      if (window) {
        // Rounded up, so the timed wait is over when the rest is; the event stays queued for the frame.
        if (SDL_WaitEventTimeout(nullptr, int(std::ceil(slice * 1000.0))) == 1) return;
      } else {
        if (engine::Activity::WaitForWake(slice)) return;
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
      }
    }
  }

 private:
  static constexpr double SLICE = 0.25;  // seconds between looks at SDL's queue for a quit
  bool window;
  double frequency;
};

// A frame may allocate this often (a scene change builds a whole scene); a leak or a loop allocating
// without end goes far past it.
constexpr long MONKEY_MAX_ALLOCATIONS_PER_FRAME = 2000000;

std::unique_ptr<engine::Monkey> MakeMonkey(int _seconds, unsigned _seed) {
  auto monkey = std::make_unique<engine::Monkey>(_seconds, _seed);
  game::InstallMonkeyChecks(*monkey);
  if (AllocationCount() >= 0) monkey->SetAllocationCounter(AllocationCount, MONKEY_MAX_ALLOCATIONS_PER_FRAME);
  return monkey;
}

int Fail(const std::string& _message) {
  engine::Log::Error(_message);
  return 1;
}

}  // namespace

// ---- main ----

int main(int _argc, char** _argv) {
  // Saved time stamps follow the device's date and time format; numbers stay culture-independent.
  std::setlocale(LC_TIME, "");
  Options options;
  std::string error;
  if (!options.Parse(_argc, _argv, error)) {
    std::fprintf(stderr, "dazzle: %s\n%s", error.c_str(), Options::Usage());
    return 2;
  }
  if (options.Help) {
    std::fputs(Options::HelpText(), stdout);
    return 0;
  }
  if (std::string why = options.CheckDisplay([](const char* _name) { return SDL_getenv(_name); }); !why.empty()) {
    std::fprintf(stderr, "dazzle: %s\n", why.c_str());
    return 1;
  }
  if (options.Headless && !SDL_getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (SDL_Init(SDL_INIT_EVENTS) != 0) return Fail(std::string("cannot start SDL: ") + SDL_GetError());

  engine::Display::Settings display;
  display.Headless = options.Headless;
  display.ScreenWidth = options.ScreenWidth;
  display.ScreenHeight = options.ScreenHeight;
  if (options.HasSafeArea) display.SafeArea = engine::Rect{options.SafeX, options.SafeY, options.SafeW, options.SafeH};
  display.DesignHeight = DESIGN_HEIGHT;
  display.Title = std::string(engine::Application::ProductName());
  // What the start-up can do without a display runs while the display starts.
  const std::string contentDir = options.ContentDir.empty() ? game::GameApp::DefaultContentDir(_argv[0]) : options.ContentDir;
  engine::Display::Expect(display);
  if (options.Scene.empty()) game::GameApp::Prepare(contentDir);
  if (!engine::Display::Open(display, error)) {
    game::GameApp::Stop();
    return Fail("cannot open the screen: " + error);
  }
  // Without --screen the screen's size is known only now (it fits the desktop).
  if (std::string outside = options.CheckSafeArea(engine::Display::ScreenWidth(), engine::Display::ScreenHeight());
      !outside.empty()) {
    game::GameApp::Stop();
    engine::Display::Close();
    SDL_Quit();
    std::fprintf(stderr, "dazzle: %s\n%s", outside.c_str(), Options::Usage());
    return 2;
  }
  engine::AudioSystem::Open();

  if (!options.DataDir.empty()) engine::DataFolder::SetOverride(options.DataDir);  // the parser refuses ""
  if (auto p = engine::ParseGalleryPermission(options.GalleryPermission)) engine::Gallery::ForcePermission(*p);
  // Headless nobody is there to see a browser: an address the game opens is only logged ("Opening ...").
  if (options.Headless) engine::Application::SetUrlOpener([](const std::string&) { return true; });
  // A monkey run without --seed takes one at random and says which, so a failure can be played again.
  const std::optional<unsigned> seed =
      options.Seed || options.MonkeySeconds == 0 ? options.Seed : std::optional<unsigned>(std::random_device{}());
  if (seed) engine::Random::Seed(*seed);
  const float fixedDt = options.FrameStep();
  engine::Time::SetFixedDelta(fixedDt);

  // Made early so that expect-log sees every line from start-up on.
  std::unique_ptr<engine::ScriptRunner> script;
  if (!options.Script.empty()) {
    script = std::make_unique<engine::ScriptRunner>();
    script->SetRealTime(fixedDt <= 0);
    // While a flow blocks keys (a scene change, a panel moving) the game ignores the back key: `back`
    // waits for it, as a tap waits for the click blocker to lift.
    script->SetBackKeyAccepted([] { return !game::GameManager::BlockKeys; });
    if (!script->Load(options.Script)) {
      game::GameApp::Stop();
      return script->ExitCode();  // the runner has logged why, once
    }
  }

  std::unique_ptr<engine::Monkey> monkey;
  if (options.MonkeySeconds > 0) monkey = MakeMonkey(options.MonkeySeconds, *seed);

  engine::SceneManager::Init();
  engine::FrameLoop::AddHandler(engine::FramePhase::Events, [runner = script.get(), player = monkey.get()] { PumpEvents(runner, player); });
  engine::Engine::InstallSystems();
  engine::FontLibrary::AddSearchFolder(contentDir + "/fonts");
  if (!options.Scene.empty()) {
    // Plays one scene file of the content folder on its own (no game start-up), to look at it.
    game::GameApp::RegisterAllComponents();
    engine::SceneManager::SetContentRoot(contentDir);
    // With a catalogue, the scene's sprites and fonts resolve through the asset system.
    if (std::filesystem::exists(std::filesystem::path(contentDir) / "catalogue.xml")) {
      try {
        engine::Assets::Init(contentDir);
      } catch (const std::exception& e) {
        return Fail(std::string("start-up stopped: ") + e.what());
      }
    }
    engine::SceneManager::LoadSceneAsync(options.Scene);
  } else if (!game::GameApp::Start(contentDir, error)) {
    return Fail("start-up stopped: " + error);
  }
  engine::Log::Info(std::string(engine::Application::ProductName()) + " " + std::string(engine::Application::Version()) +
                    " started");
  if (script) script->Start();
  if (monkey) monkey->Start();

  // In real time the loop paces to the display (60 Hz headless) and rests while nothing changes; under a
  // fixed step frames run back to back (in a window no faster than the display, to be watched).
  const bool realTime = fixedDt <= 0;
  const int refresh = engine::Display::RefreshRate();
  AppClock clock(!options.Headless);
  using Mode = engine::FramePacer::Mode;
  const Mode mode = realTime ? Mode::RealTime : options.Headless ? Mode::FixedSteps : Mode::FixedStepsOnScreen;
  engine::FramePacer pacer(clock, mode, refresh > 0 ? 1.0 / refresh : engine::FramePacer::DEFAULT_PERIOD);
  if (realTime && !options.Headless) {
    wakeEvent = SDL_RegisterEvents(1);
    if (wakeEvent != Uint32(-1))
      engine::Activity::SetWakeHook([] {
        SDL_Event e{};
        e.type = wakeEvent;
        SDL_PushEvent(&e);
      });
  }
  int64_t frames = 0;
  auto running = [&] {
    return !engine::Application::QuitRequested() && (options.MaxFrames == 0 || frames < options.MaxFrames) &&
           !(script && script->Finished()) && !(monkey && monkey->Finished());
  };
  auto frame = [&] {
    double maxRest = options.MaxFrames ? double(options.MaxFrames - frames) * pacer.Period() : engine::Activity::NEVER;
    frames += pacer.Step(maxRest);
  };
  auto finish = [&] {
    engine::Activity::SetWakeHook(nullptr);
    int exitCode = 0;
    if (script) {
      if (!script->Finished()) {
        if (engine::Application::QuitRequested())
          script->NotifyQuit();
        else
          script->Stop("the run was cut short by --frames");
      }
      exitCode = script->ExitCode();  // the runner has logged its message
    }
    if (monkey) {
      if (!monkey->Finished() && engine::Application::QuitRequested()) monkey->NotifyQuit();
      exitCode = monkey->Finished() ? monkey->ExitCode() : Fail("monkey: the run was cut short by --frames");
      engine::Log::Info(monkey->Summary());
      game::UninstallMonkeyChecks();
    }
    game::GameApp::Stop();
    engine::AudioSystem::Close();
    engine::Display::Close();
    SDL_Quit();
    engine::Log::Info(std::string(engine::Application::ProductName()) + " stopped after " +
                      std::to_string(pacer.FramesRun()) + " frames, " + std::to_string(engine::UiRenderer::FramesDrawn()) +
                      " drawn");
    return exitCode;
  };
  // A browser calls the frames itself (MainLoop); everywhere else this is a plain loop.
  return engine::MainLoop::Run(running, frame, finish, realTime);
}
