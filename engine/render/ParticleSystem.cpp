/*
 * Simulates short-lived particles and draws each as a tinted, spinning quad. Play emits a burst
 * and, when looping, leaves LateUpdate to keep emitting at a steady rate; LateUpdate also ages,
 * moves and removes particles. Positions are in world space, so particles already out do not
 * follow the emitter, and Draw and DrawBounds both work from those positions.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/TextureCache.h"

namespace engine {

const std::shared_ptr<Texture>& ParticleSystem::DefaultTexture() {
  // The star is computed once, on first use, and shared by the systems that have no sprite.
  static const std::shared_ptr<Texture> star = [] {
    const int n = 64;
    auto t = std::make_shared<Texture>(Texture::Create(n, n, TextureFormat::RGBA32).Value());
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Samples pixel centres on a -1..1 scale, so the star is symmetric: x 0 gives -0.984 and x
        // 63 gives 0.984.
        float dx = (x + 0.5f - n / 2.f) / (n / 2.f), dy = (y + 0.5f - n / 2.f) / (n / 2.f);
        float d = std::sqrt(dx * dx + dy * dy);
        // The round core fades to nothing at distance 0.625; the rays are thin bands along both
        // axes, and the factor below brings them to zero at distance 1, leaving the corners clear.
        float core = std::pow(std::max(0.f, 1 - d * 1.6f), 2.f);
        float ax = std::abs(dx), ay = std::abs(dy);
        float rays = std::max(std::exp(-ay * 18) * (1 - ax), std::exp(-ax * 18) * (1 - ay));
        float a = std::clamp(core + rays * 0.8f * std::max(0.f, 1 - d), 0.f, 1.f);
        t->SetPixel(x, y, {255, 255, 255, Color::ToByte(a)});
      }
    t->Apply();
    return t;
  }();
  return star;
}

void ParticleSystem::Awake() {
  if (!sprite && !spriteName.empty()) {
    sprite = RenderAssets::ResolveSprite(SpriteRef::Parse(spriteName));
    if (!sprite) Log::Error("<color=\"cyan\">" + spriteName + "</color> not found" + AuthoredSuffix());
  }
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  Vector2 at = Transform()->WorldPosition();
  for (int i = 0; i < count; ++i) Emit(at);
  emitting = looping;
  pending = 0;
  // Restarts the trail here, so the first looping frame does not draw a line from where an earlier
  // run ended.
  lastEmitPosition = at;
  SetDirty();
}

// Only new emission ends; particles already out live on until their age runs out.
void ParticleSystem::Stop() { emitting = false; }
void ParticleSystem::Clear() {
  if (particles.empty()) return;
  particles.clear();
  SetDirty();
}

void ParticleSystem::Emit(Vector2 _at) {
  // At the cap new particles are dropped, not swapped for old ones.
  if (int(particles.size()) >= maxParticles) return;
  Particle p;
  p.Position = _at;
  // Spread is the full angle around the direction, in degrees: direction 90 with spread 60 gives
  // 60 to 120.
  float angle = (direction + Uniform(-spread * 0.5f, spread * 0.5f)) * float(M_PI) / 180.f;
  float v = speed * Uniform(0.4f, 1.f);
  p.Velocity = {std::cos(angle) * v, std::sin(angle) * v};
  // The floor keeps Life above zero, since Draw divides by it.
  p.Life = std::max(0.01f, lifetime * Uniform(0.7f, 1.f));
  p.Rotation = Uniform(0, 360);
  p.Spin = Uniform(-spin, spin);
  particles.push_back(p);
}

// A system with particles out, or emitting, changes the picture every frame it runs, and so keeps frames
// coming until the last particle has died; a paused game (no scaled time) holds them still.
void ParticleSystem::LateUpdate() {
  float dt = Time::DeltaTime();
  if (dt <= 0) return;
  if (particles.empty() && !emitting) return;
  // Marked before the removal loop, so the frame in which the last particle dies is still redrawn
  // and clears it from the picture.
  SetDirty();
  for (size_t i = 0; i < particles.size();) {
    Particle& p = particles[i];
    p.Age += dt;
    if (p.Age >= p.Life) {
      // The last particle takes this slot and i stays put, so the moved one is updated on the next
      // pass.
      p = particles.back();  // order does not matter for additive sparkles
      particles.pop_back();
      continue;
    }
    p.Velocity.y -= gravity * dt;
    p.Position += p.Velocity * dt;
    p.Rotation += p.Spin * dt;
    ++i;
  }
  if (!emitting) return;
  Vector2 now = Transform()->WorldPosition();
  pending += rate * dt;
  // The fraction carries over so low rates are not lost: rate 10 at 0.25 s gives 2.5, emitting 2
  // now and 3 next frame.
  int n = int(pending);
  pending -= float(n);
  // Spread this frame's particles along the way the emitter moved, so a fast emitter leaves a line.
  for (int k = 0; k < n; ++k) Emit(Vector2::Lerp(lastEmitPosition, now, float(k + 1) / float(n)));
  lastEmitPosition = now;
}

void ParticleSystem::Draw(DrawContext& _ctx) {
  if (particles.empty()) return;
  SDL_Texture* tex = nullptr;
  Rect uv{0, 0, 1, 1};
  if (sprite) {
    tex = _ctx.Textures->GetCombined(sprite->GetTexture(), sprite->AlphaTexture());
    uv = sprite->UvRect();
  } else {
    tex = _ctx.Textures->Get(DefaultTexture());
  }
  if (!tex) return;
  BlendKind blend = additive ? BlendKind::Additive : BlendKind::Alpha;
  for (const Particle& p : particles) {
    float t = p.Age / p.Life;
    float size = startSize + (endSize - startSize) * t;
    if (size <= 0) continue;
    Color c = Color::Lerp(startColor, endColor, t) * color;
    // Built from the particle alone: the object's own rotation and scale do not affect the quads.
    Affine2 m = Affine2::Trs(p.Position, p.Rotation, {1, 1});
    _ctx.AddRect(m, {-size * 0.5f, -size * 0.5f, size, size}, tex, uv, _ctx.VertexColor(c), blend);
  }
}

Graphic::Bounds ParticleSystem::DrawBounds() {
  if (particles.empty()) {
    Vector2 at = Transform()->WorldPosition();
    return {{at.x, at.y, 0, 0}, true};
  }
  // A spinning square reaches half its diagonal from its centre.
  const float reach = std::max(std::abs(startSize), std::abs(endSize)) * 0.7072f;
  // Inverted infinities let the first particle set all four edges; the list is known not to be
  // empty here.
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Particle& p : particles) {
    x0 = std::min(x0, p.Position.x), x1 = std::max(x1, p.Position.x);
    y0 = std::min(y0, p.Position.y), y1 = std::max(y1, p.Position.y);
  }
  return {{x0 - reach, y0 - reach, x1 - x0 + 2 * reach, y1 - y0 + 2 * reach}, true};
}

void ParticleSystem::Visit(FieldVisitor& _v) {
  Graphic::Visit(_v);
  _v.Field("count", count);
  _v.Field("lifetime", lifetime);
  _v.Field("speed", speed);
  _v.Field("direction", direction);
  _v.Field("spread", spread);
  _v.Field("gravity", gravity);
  _v.Field("startSize", startSize);
  _v.Field("endSize", endSize);
  _v.Field("startColor", startColor);
  _v.Field("endColor", endColor);
  _v.Field("looping", looping);
  _v.Field("rate", rate);
  _v.Field("maxParticles", maxParticles);
  _v.Field("additive", additive);
  _v.Field("playOnAwake", playOnAwake);
  _v.Field("spin", spin);
  _v.Field("sprite", spriteName);
}

}  // namespace engine
