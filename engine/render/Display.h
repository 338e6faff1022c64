#pragma once
// Display: the window (or the headless surface) and the renderer that plays the device screen.
//
// The game always draws the device screen at its own resolution into a target texture; a desktop window
// shows that texture scaled and letterboxed. Resizing the window after start therefore rescales the
// whole frame and never re-lays out the game. Headless runs use SDL's offscreen video driver (OpenGL
// through EGL) and fall back to the software renderer, with render batching switched on; a headless frame
// ends by waiting for the driver to finish it, as presenting does in a window.
//
// Pointer input arrives in window coordinates: WindowToScreen maps it back through the letterbox.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Letterbox.h"

struct SDL_Window;
union SDL_Event;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

class TextureCache;

class Display {
 public:
  struct Settings {
    bool Headless = false;
    int ScreenWidth = 0, ScreenHeight = 0;  // 0: a phone-shaped screen (see DefaultScreenSize)
    std::optional<Rect> SafeArea;           // y-up pixels; unset: the whole screen
    float DesignHeight = 1920;              // canvas height in design units
    std::string Title = "Dazzle Dress-Up";
    bool ForceSoftware = false;             // skip the accelerated renderer (tests of the fallback)
  };

  // Before Open, while work that needs no display starts: says what the display will be like where that
  // work prepares for it (the form sheets are made ready to upload in).
  static void Expect(const Settings& _settings);
  // Opens the window and renderer and sets engine::Screen. On failure returns false with a message.
  static bool Open(const Settings& _settings, std::string& _error);
  static void Close();
  static bool IsOpen();
  static bool IsHeadless();

  static SDL_Renderer* Renderer();
  // The device-screen render target; it keeps the last drawn frame until the next one begins.
  static SDL_Texture* Target();
  static TextureCache& Textures();
  // Name of the SDL render driver in use ("opengl", "software", ...).
  static const char* RendererName();
  // Whether textures are uploaded with premultiplied alpha (custom blend modes available).
  static bool Premultiplied();

  static int ScreenWidth();
  static int ScreenHeight();

  // Frame steps used by the renderer: point drawing at the target and clear it; end the frame. Present
  // shows the frame in the window; headless it waits until the frame is drawn, so every frame is
  // finished as a shown one would be (the driver never piles up work). Either way the target stays the
  // screen texture, so an end-of-frame capture reads what was just drawn.
  static void BeginFrame(Color _clear);
  // The same for one region of the frame (target pixels, y down): the rest keeps what it shows.
  static void BeginFrame(Color _clear, RectInt _region);
  static void Present();
  // The same after a frame that redrew only _regions (target pixels, y down; null: the whole frame).
  // Where the platform can show parts of the window (PartialPresent), only those parts are shown.
  static void Present(const std::vector<SDL_Rect>* _regions);
  // Whether presents show only the changed parts of the window.
  static bool PresentsRegions();

  // An event from the platform's queue: a window shown again, exposed or resized, or render targets lost,
  // needs the frame drawn again (the loop may be resting with the screen as it was).
  static void HandleEvent(const SDL_Event& _event);
  // The refresh rate of the display the window is on, in Hz; 0 when unknown or headless.
  static int RefreshRate();

  // A window point (SDL mouse coordinates, y down) as device-screen pixels, y up.
  static Vector2 WindowToScreen(float _x, float _y);
  // The current fit of the screen into the window's drawable area.
  static Letterbox CurrentLetterbox();

  // The default device screen: 9:16 portrait at 85% of the desktop height (1080 x 1920 headless).
  static void DefaultScreenSize(bool _headless, int& _width, int& _height);

 private:
  static void ShowRegions(const std::vector<SDL_Rect>& _regions, const SDL_Rect& _dst, int _outputHeight);
};

}  // namespace engine
