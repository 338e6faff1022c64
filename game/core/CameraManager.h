#pragma once
// CameraManager: fits the design resolution onto the screen once at start (the usable band, the safe
// area as anchors) and captures the usable area for photos.
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/io/Texture.h"
#include "game/core/ScreenFit.h"
#include "game/core/Singleton.h"

namespace game {

class CameraManager : public Singleton<CameraManager> {
 public:
  static float TargetRatio() { return fit.TargetRatio; }
  static float CurrentRatio() { return fit.CurrentRatio; }
  static float SafeRatio() { return fit.SafeRatio; }
  static engine::RectInt UsablePixelRect() { return fit.UsablePixelRect; }
  static engine::Vector2 AnchorMin() { return fit.AnchorMin; }
  static engine::Vector2 AnchorMax() { return fit.AnchorMax; }
  static engine::Vector2 AnchorCenter() { return fit.AnchorCenter; }
  static engine::Vector2 UsableSize() { return fit.UsableSize; }

  // Fits to a W x H screen with a safe area (pixels, y up), and logs the result.
  static void FitScreen(int _width, int _height, engine::Rect _safeArea, engine::Vector2 _design);
  // Screen pixels -> design units relative to the centre of the usable area (clamped to it).
  static engine::Vector2 ScreenToAnchoredPosition(engine::Vector2 _screen);
  // The usable area as drawn at the end of this frame; none when a capture is already running. Every
  // capture overwrites the same texture. Fails when the pixels cannot be read (the next capture tries
  // again).
  static engine::Task<std::shared_ptr<engine::Texture>> TakeScreenshot();

  void Visit(engine::FieldVisitor& _v) override;

 protected:
  void Awake() override;

 private:
  engine::Task<> Capture();

  engine::Vector2 targetResolution{1080, 1920};
  bool takeScreenshot = false;
  std::string captureError;  // why the last capture failed; empty when it worked
  std::shared_ptr<engine::Texture> screenshot;
  static inline ScreenFit fit;
};

}  // namespace game
