#pragma once
// Spinner: the prize wheel itself. A finger turns it (the wheel follows the finger round its centre);
// letting go with enough turn in the last frame flicks it, and the spin button starts a random spin. A
// spin slows down by itself and raises OnSpinningChanged when it starts and when it ends; the wheel
// ticks each time a 60-degree mark passes, in either direction.
//
// Speeds are degrees per frame of the 60 Hz reference (REFERENCE_FRAME_TIME): a frame of another length
// turns the wheel and reads the finger in proportion, so a spin stops at the same angle, after the same
// time, at any frame rate.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/input/IPointerUpHandler.h"

namespace game {

class Spinner : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  static constexpr float REFERENCE_FRAME_TIME = 1.f / 60;
  static constexpr float RELEASE_FACTOR = 1.6f;      // a flick's last-frame turn to its start speed
  static constexpr float INVALID_SPIN_FACTOR = 0.7f;  // of minReleaseSpeed: the smallest accepted flick
  static constexpr float RANDOM_CHANGE = 0.1f;       // a flick's speed changes by up to this fraction
  static constexpr float TICK_DEGREES = 60;          // six sectors: a tick at every multiple of 60
  static constexpr int TICK_MARKS = 6;

  // The signed angle in degrees from _b to _a, counter-clockwise positive, -180..180.
  static float GetAngle(engine::Vector2 _a, engine::Vector2 _b);
  // +1 when (_fwd x _targetDir) . _up > 0, -1 when < 0, else 0.
  static float AngleDir(engine::Vector3 _fwd, engine::Vector3 _targetDir, engine::Vector3 _up);
  // Whether turning from _previous to _current degrees (each 0..360) passes a 60-degree mark, either way
  // round, across 0/360 too.
  static bool CrossesTick(float _previous, float _current);

  // The spin button: a random speed between the two bounds, either way round.
  void StartRandomSpin();

  engine::Event<bool> OnSpinningChanged;

  bool Pressed() const { return pressed; }
  bool Interactable() const { return interactable; }
  bool Spinning() const { return spinning; }
  float SpinSpeed() const { return spinSpeed; }
  float ReleaseAngle() const { return releaseAngle; }

  void OnPointerDown(engine::PointerEventData& _e) override;
  void OnPointerUp(engine::PointerEventData& _e) override;
  void Visit(engine::FieldVisitor& _v) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Unit vector from the wheel's centre to a screen point; zero when the point is on the centre.
  engine::Vector2 DirectionTo(engine::Vector2 _screen) const;
  void BeginSpin();
  // The wheel's rotation, 0..360 (never 360 itself).
  float Angle() const;
  void Tick();

  float minReleaseSpeed = 1;
  float maxReleaseSpeed = 10;
  float spinSpeedLostPerSecond = 1;

  bool pressed = false;
  bool interactable = true;
  bool spinning = false;
  float startAngle = 0;
  engine::Vector2 startDirection;
  float prevAngle = 0;
  engine::Vector2 prevDirection;
  float releaseAngle = 0;
  float spinSpeed = 0;
};

}  // namespace game
