#include "game/menus/Spinner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Activity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/AudioManager.h"
#include "game/ui/Extensions.h"

namespace game {
namespace {

constexpr float DEGREES_PER_RADIAN = 57.29577951308232f;

std::string Number(float _value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(_value));
  return Extensions::Color(text, "cyan");
}

}  // namespace

// ---- angles ----

float Spinner::AngleDir(engine::Vector3 _fwd, engine::Vector3 _targetDir, engine::Vector3 _up) {
  engine::Vector3 cross{_fwd.y * _targetDir.z - _fwd.z * _targetDir.y, _fwd.z * _targetDir.x - _fwd.x * _targetDir.z,
                        _fwd.x * _targetDir.y - _fwd.y * _targetDir.x};
  float dir = cross.x * _up.x + cross.y * _up.y + cross.z * _up.z;
  return dir > 0 ? 1.f : dir < 0 ? -1.f : 0.f;
}

float Spinner::GetAngle(engine::Vector2 _a, engine::Vector2 _b) {
  if (_a.Length() <= 0 || _b.Length() <= 0) return 0;
  // The unsigned angle through atan2 rather than acos: a finger's turn in one frame is a fraction of a
  // degree, where acos of a cosine near 1 loses most of its digits.
  float cross = _a.x * _b.y - _a.y * _b.x, dot = _a.x * _b.x + _a.y * _b.y;
  float unsignedAngle = std::atan2(std::fabs(cross), dot) * DEGREES_PER_RADIAN;
  return unsignedAngle * AngleDir(_a, _b, {0, 0, -1});
}

bool Spinner::CrossesTick(float _previous, float _current) {
  if (_current == _previous) return false;
  auto floorMark = [](float _z) { return int(std::floor(_z / TICK_DEGREES)); };
  auto ceilMark = [](float _z) { return int(std::ceil(_z / TICK_DEGREES)) % TICK_MARKS; };
  return floorMark(_current) == ceilMark(_previous)    // a mark passed counter-clockwise
         || floorMark(_previous) == ceilMark(_current);  // or clockwise
}

float Spinner::Angle() const {
  float z = Transform()->LocalEulerZ();
  return z >= 360 ? 0 : z;  // a tiny negative angle folds up to 360 in float; it is the 0 mark
}

engine::Vector2 Spinner::DirectionTo(engine::Vector2 _screen) const {
  engine::Vector2 d = engine::Screen::ScreenToWorld(_screen) - Transform()->WorldPosition();
  float length = d.Length();
  return length > 0 ? d / length : engine::Vector2{};
}

// ---- set-up ----

void Spinner::Visit(engine::FieldVisitor& _v) {
  _v.Field("minReleaseSpeed", minReleaseSpeed);
  _v.Field("maxReleaseSpeed", maxReleaseSpeed);
  _v.Field("spinSpeedLostPerSecond", spinSpeedLostPerSecond);
}

void Spinner::Awake() {
  interactable = true;
  // The authored rotation is the resting place: no tick for the first look at it.
  prevAngle = Angle();
}

// ---- the finger ----

void Spinner::OnPointerDown(engine::PointerEventData& _e) {
  if (!interactable) return;
  startAngle = Transform()->LocalEulerZ();
  startDirection = prevDirection = DirectionTo(_e.Position);
  prevAngle = Angle();
  releaseAngle = 0;  // a tap reads no turn at all: never the last flick's
  pressed = true;
}

void Spinner::OnPointerUp(engine::PointerEventData&) {
  if (!interactable || !pressed) return;
  pressed = false;
  releaseAngle *= RELEASE_FACTOR;
  engine::Log::Info("release angle: " + Number(releaseAngle));
  if (std::fabs(releaseAngle) < minReleaseSpeed * INVALID_SPIN_FACTOR) {
    engine::Log::Info("invalid spin");  // the wheel stays where the finger left it
    return;
  }
  releaseAngle = std::clamp(releaseAngle, -maxReleaseSpeed, maxReleaseSpeed);
  float change = releaseAngle * engine::Random::Range(0.f, RANDOM_CHANGE);
  releaseAngle += engine::Random::Value() <= 0.5f ? -change : change;
  BeginSpin();
}

// ---- spinning ----

void Spinner::StartRandomSpin() {
  releaseAngle = engine::Random::Range(minReleaseSpeed, maxReleaseSpeed);
  if (engine::Random::Value() <= 0.5f) releaseAngle = -releaseAngle;  // clockwise
  pressed = false;
  BeginSpin();
}

void Spinner::BeginSpin() {
  spinSpeed = releaseAngle;
  engine::Log::Info("Wheel spin speed: " + Number(spinSpeed));
  interactable = false;
  spinning = true;
  OnSpinningChanged.Raise(true);
}

void Spinner::Update() {
  engine::RectTransform* rt = Transform();
  if (pressed) {
    engine::Vector2 d = DirectionTo(engine::Input::PointerPosition());
    rt->SetLocalRotation(GetAngle(d, startDirection) + startAngle);
    // The last frame's turn, read as a turn per reference frame so a flick means the same at any rate.
    float dt = engine::Time::UnscaledDeltaTime();
    releaseAngle = GetAngle(d, prevDirection) * (dt > 0 ? REFERENCE_FRAME_TIME / dt : 1.f);
    prevDirection = d;
  }
  if (spinning) {
    float dt = engine::Time::DeltaTime();
    float lost = spinSpeedLostPerSecond * dt;
    spinSpeed = spinSpeed > 0 ? std::max(0.f, spinSpeed - lost) : std::min(0.f, spinSpeed + lost);
    if (spinSpeed != 0) {
      float turned = std::fmod(rt->LocalRotation() + spinSpeed * (dt / REFERENCE_FRAME_TIME), 360.f);
      rt->SetLocalRotation(turned < 0 ? turned + 360 : turned);
      engine::Activity::RequestFrame();  // the wheel turns by the clock: the loop must not rest
    } else {
      spinning = false;
      interactable = true;
      OnSpinningChanged.Raise(false);
    }
  }
  Tick();
}

void Spinner::Tick() {
  float z = Angle();
  if (z == prevAngle) return;
  if (CrossesTick(prevAngle, z)) AudioManager::PlaySFX("Wheel SFX").Forget();
  prevAngle = z;
}

}  // namespace game
