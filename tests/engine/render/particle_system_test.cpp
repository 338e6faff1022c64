// Sparkles: bursts at the emitter's world position, particles that stay in world space and die on time,
// looping emitters that follow a moving object, and scaled time.
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class ParticleTest : public RenderFixture {
 protected:
  // The emitter comes back idle with a one-shot setup, 30 particles living at most 0.5 s, so a
  // test can override any value before it calls Play.
  ParticleSystem* Emitter(Vector2 _at) {
    ParticleSystem* p = Box("Sparkles", _at, {10, 10})->AddComponent<ParticleSystem>();
    p->SetCount(30);
    p->SetLifetime(0.5f);
    return p;
  }
};

}  // namespace

TEST_F(ParticleTest, ABurstStartsAtTheEmitterStaysInWorldSpaceAndDiesOnTime) {
  ParticleSystem* p = Emitter({50, 50});
  EXPECT_FALSE(p->IsPlaying());
  p->Play();
  EXPECT_TRUE(p->IsPlaying());
  // The whole burst exists as soon as Play returns, before any frame has run.
  ASSERT_EQ(p->ParticleCount(), 30);
  for (const auto& q : p->Particles()) EXPECT_EQ(q.Position, (Vector2{50, 50}));
  Frames(3);
  Vector2 centroid;
  for (const auto& q : p->Particles()) centroid += q.Position / float(p->ParticleCount());
  p->Transform()->SetAnchoredPosition({150, 150});  // moving the emitter does not drag what it emitted
  Frames(1);
  Vector2 after;
  for (const auto& q : p->Particles()) after += q.Position / float(p->ParticleCount());
  // The emitter jumped about 141 pixels, so particles dragged along with it would shift the
  // centroid far beyond 30.
  EXPECT_LT((after - centroid).Length(), 30.f);
  EXPECT_LT((after - Vector2{50, 50}).Length(), 60.f);
  // With the 4 frames above this makes 34, about 0.57 s at 60 frames a second, just past the
  // longest life.
  Frames(30);  // 0.5 s of life at most
  EXPECT_EQ(p->ParticleCount(), 0);
  EXPECT_FALSE(p->IsPlaying());
}

TEST_F(ParticleTest, ParticlesAgeInScaledTime) {
  ParticleSystem* p = Emitter({50, 50});
  p->Play();
  // Time stops before the first frame, so ages must stay exactly 0 although 60 frames would
  // otherwise outlast the 0.5 s lifetime twice over.
  Time::SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(p->ParticleCount(), 30) << "a paused game keeps its sparkles";
  for (const auto& q : p->Particles()) EXPECT_EQ(q.Age, 0);
  Time::SetTimeScale(1);
  Frames(40);
  EXPECT_EQ(p->ParticleCount(), 0);
}

TEST_F(ParticleTest, ALoopingEmitterStreamsFromWhereverItIsUntilStopped) {
  ParticleSystem* p = Emitter({20, 100});
  // No burst, so the particles counted below come from the rate alone.
  p->SetCount(0);
  p->SetLooping(true);
  p->SetRate(60);
  // Far longer than the 41 frames played here, so no particle expires and the counts reflect
  // emission only.
  p->SetLifetime(10);
  p->Play();
  Frames(30);  // half a second at 60 a second
  EXPECT_NEAR(p->ParticleCount(), 30, 1);
  p->Transform()->SetAnchoredPosition({180, 100});
  Frames(1);
  // Relies on new particles being appended at the end of the list.
  const auto& newest = p->Particles().back();
  EXPECT_GT(newest.Position.x, 150) << "the newest sparkle starts where the emitter now is";
  p->Stop();
  int count = p->ParticleCount();
  Frames(10);
  EXPECT_EQ(p->ParticleCount(), count);
  EXPECT_TRUE(p->IsPlaying()) << "particles still out count as playing";
}

TEST_F(ParticleTest, SparklesLightUpTheScreenAroundTheEmitter) {
  ParticleSystem* p = Emitter({100, 100});
  p->Play();
  Texture f = Frame();
  int lit = 0, far = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      Color32 c = f.GetPixel(x, y);
      bool on = c.r > 60;
      float d = (Vector2{float(x), float(y)} - Vector2{100, 100}).Length();
      // Pixels between 40 and 80 away count towards neither total, which leaves room for particles
      // drifting outwards.
      if (on && d < 40) ++lit;
      if (on && d > 80) ++far;
    }
  EXPECT_GT(lit, 100);
  EXPECT_EQ(far, 0);
}
