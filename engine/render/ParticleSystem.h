#pragma once
// ParticleSystem: sparkles. A burst of `count` sprite particles thrown from the system's world position
// when Play() is called, and, when `looping`, a steady stream of `rate` particles per second from
// wherever the object is at each moment (an emitter that moves along a path leaves a trail). Particles
// live in world space: moving the object later does not drag them along. They fly at `speed` within
// `spread` degrees around `direction`, fall with `gravity`, turn, and go from start to end size and
// colour over their life. Time is the frame's scaled time, advanced after tweens (LateUpdate), so an
// emitter moved by a tween emits from where the tween put it.
//
// Without a sprite the system draws a built-in soft star. Additive blending (the default) makes
// overlapping sparkles glow. It is a graphic for draw order only: it never takes touches.
//
// Scene files: <ParticleSystem count="24" lifetime="0.8" speed="400" spread="360" gravity="600"
// startSize="48" endSize="0" startColor="#FFFFFFFF" endColor="#FFE0FF00" looping="false" rate="30"
// sprite="Runtime0/Star" additive="true" playOnAwake="false"/>.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem : public Graphic {
 public:
  ParticleSystem() : random(0x5eed + 7919 * ++created) { raycastTarget = false; }

  // Bursts `count` particles here; when looping, also starts the stream.
  void Play();
  // Stops emitting; particles already out finish their lives.
  void Stop();
  // Removes every particle at once.
  void Clear();
  // Emitting, or particles still alive.
  bool IsPlaying() const { return emitting || !particles.empty(); }
  int ParticleCount() const { return int(particles.size()); }

  const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
  void SetSprite(std::shared_ptr<Sprite> _sprite) {
    sprite = std::move(_sprite);
    SetDirty();
  }
  bool Looping() const { return looping; }
  void SetLooping(bool _on) { looping = _on; }
  void SetCount(int _count) { count = _count; }
  void SetRate(float _rate) { rate = _rate; }
  void SetLifetime(float _seconds) { lifetime = _seconds; }
  void SetSeed(uint32_t _seed) { random.seed(_seed); }

  struct Particle {
    Vector2 Position;  // world
    Vector2 Velocity;
    float Age = 0, Life = 1;
    float Rotation = 0, Spin = 0;
  };
  const std::vector<Particle>& Particles() const { return particles; }

  bool HitTest(Vector2 _screen) const override { return false; }
  void Draw(DrawContext& _ctx) override;
  // Around the particles, in world space (an empty box at the emitter when there are none).
  Bounds DrawBounds() override;
  void Visit(FieldVisitor& _v) override;

  // The built-in soft star (white, alpha falling off from the centre with four short rays).
  static const std::shared_ptr<Texture>& DefaultTexture();

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Emit(Vector2 _at);
  float Uniform(float _lo, float _hi) { return std::uniform_real_distribution<float>(_lo, _hi)(random); }

  int count = 20;
  float lifetime = 1;
  float speed = 300;
  float direction = 90;
  float spread = 360;
  float gravity = 0;
  float startSize = 40, endSize = 0;
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  bool looping = false;
  float rate = 20;
  int maxParticles = 500;
  bool additive = true;
  bool playOnAwake = false;
  float spin = 180;  // degrees per second, random either way up to this
  std::string spriteName;

  std::shared_ptr<Sprite> sprite;
  std::vector<Particle> particles;
  // Seeded by creation order: runs repeat exactly, and two emitters side by side do not sparkle alike.
  static inline uint32_t created = 0;
  std::minstd_rand random;
  bool emitting = false;
  float pending = 0;
  Vector2 lastEmitPosition;
};

}  // namespace engine
