/*
 * Holds one shared ScreenFit for the running screen, converts screen points through it and copies
 * the usable pixels into a reused texture. Awake computes the fit, and both the conversion and the
 * capture rectangle read it, so they depend on that step. TakeScreenshot starts Capture without
 * awaiting it and polls takeScreenshot once a frame; Capture answers through that flag,
 * captureError and screenshot.
 */
#include "game/core/CameraManager.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "engine/async/Waits.h"
#include "engine/async/WhileAlive.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/ScreenCapture.h"

namespace game {

void CameraManager::Visit(engine::FieldVisitor& _v) {
  Singleton::Visit(_v);
  _v.Field("targetResolution", targetResolution);
}

void CameraManager::Awake() {
  if (!SingletonAwake()) return;
  FitScreen(engine::Screen::Width(), engine::Screen::Height(), engine::Screen::SafeArea(), targetResolution);
}

void CameraManager::FitScreen(int _width, int _height, engine::Rect _safeArea, engine::Vector2 _design) {
  engine::Log::Info("Fitting " + std::to_string(_width) + "x" + std::to_string(_height));
  fit = ScreenFit::Compute(_design, _width, _height, _safeArea);
  const engine::RectInt& r = fit.UsablePixelRect;
  char ratio[32];
  std::snprintf(ratio, sizeof ratio, "%.4f", fit.CurrentRatio);
  engine::Log::Info("Usable pixel rect: (x:" + std::to_string(r.x) + ", y:" + std::to_string(r.y) + ", width:" +
                    std::to_string(r.width) + ", height:" + std::to_string(r.height) + ")");
  engine::Log::Info(std::string("Current ratio: ") + ratio);
}

engine::Vector2 CameraManager::ScreenToAnchoredPosition(engine::Vector2 _screen) {
  const engine::RectInt& r = fit.UsablePixelRect;
  float x = std::clamp(_screen.x, float(r.x), float(r.x + r.width));
  float y = std::clamp(_screen.y, float(r.y), float(r.y + r.height));
  // The position inside the band becomes a fraction, is centred on 0 and is scaled to design
  // units. With a band 1080 pixels wide starting at x = 420 and a UsableSize.x of 1080, pixel 690
  // gives (270 / 1080 - 0.5) * 1080 = -270.
  return {((x - r.x) / float(r.width) - 0.5f) * fit.UsableSize.x, ((y - r.y) / float(r.height) - 0.5f) * fit.UsableSize.y};
}

engine::Task<std::shared_ptr<engine::Texture>> CameraManager::TakeScreenshot() {
  CameraManager* m = Instance();
  if (!m || m->takeScreenshot) co_return nullptr;
  // Must be set before Capture starts, because the loop below takes a false flag as the end of the
  // capture.
  m->takeScreenshot = true;
  m->captureError.clear();
  m->Capture().Forget();
  while (Instance() && Instance()->takeScreenshot) co_await engine::NextFrame();
  // The manager may have been destroyed during the wait, so the earlier pointer is not used again.
  m = Instance();
  if (!m) co_return nullptr;
  // A photo of stale or black pixels must not pass for a capture.
  if (!m->captureError.empty()) throw std::runtime_error("Screen capture failed: " + m->captureError);
  co_return m->screenshot;
}

engine::Task<> CameraManager::Capture() {
  co_await engine::WhileAlive(this, engine::EndOfFrame());
  // The flag drops on every way out, so a failed capture never blocks the next one.
  struct Done {
    bool& Flag;
    ~Done() { Flag = false; }
  } done{takeScreenshot};
  const engine::RectInt& r = fit.UsablePixelRect;
  // Created on the first capture, at the size the band has then. A failed creation leaves
  // screenshot null, so the next capture tries again.
  if (!screenshot) {
    auto made = engine::Texture::Create(r.width, r.height, engine::TextureFormat::RGB24);
    if (!made) {
      captureError = "cannot make the capture texture: " + made.Error().Message;
      co_return;
    }
    screenshot = std::make_shared<engine::Texture>(std::move(made).Value());
  }
  // The same texture is filled on every capture; a failed read leaves it as it was.
  if (!engine::ScreenCapture::ReadPixels(r, *screenshot))
    captureError = "the pixels of (x:" + std::to_string(r.x) + ", y:" + std::to_string(r.y) + ", width:" +
                   std::to_string(r.width) + ", height:" + std::to_string(r.height) + ") could not be read";
}

}  // namespace game
