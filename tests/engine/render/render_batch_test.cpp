// How far the batch cuts a quad for the software rasteriser: pieces small enough for its fixed-point
// interpolation, and no cutting where none is needed.
#include "engine/render/RenderBatch.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// An axis-aligned quad of w x h pixels showing the texture rectangle [u0,u1] x [v0,v1].
struct Quad {
  SDL_FPoint Pos[4];
  SDL_FPoint Uv[4];
  Quad(float _w, float _h, float _u0, float _v0, float _u1, float _v1)
      : Pos{{0, _h}, {0, 0}, {_w, 0}, {_w, _h}}, Uv{{_u0, _v0}, {_u0, _v1}, {_u1, _v1}, {_u1, _v0}} {}
};

// What the rasteriser computes for one piece of an n x n grid: doubled area in quarter pixels times the
// largest texel coordinate (or colour value).
double PieceLoad(const Quad& _q, int _n, int _tw, int _th) {
  double area = std::fabs(double(_q.Pos[3].x - _q.Pos[0].x) * (_q.Pos[1].y - _q.Pos[0].y)) / (double(_n) * _n);
  double largest = 255;
  for (const SDL_FPoint& uv : _q.Uv) largest = std::max({largest, double(uv.x) * _tw, double(uv.y) * _th});
  return area * 4 * largest;
}

}  // namespace

TEST(RenderBatchSoftwareGrid, CutsOnlyQuadsTooLargeForFixedPointInterpolation) {
  struct Case {
    const char* What;
    Quad Q;
    int TextureWidth, TextureHeight;
    bool Cut;
  } cases[] = {
      {"a button from a small sheet", Quad(420, 200, 0, 0, 1, 1), 512, 512, false},
      {"a sprite near the top of a large sheet", Quad(640, 440, 0.32f, 0.78f, 0.64f, 1), 2000, 2044, true},
      {"the top half of a sheet over a phone screen", Quad(1080, 1920, 0, 0.5f, 1, 1), 2048, 2048, true},
      {"a flat colour over a phone screen", Quad(1080, 1920, 0, 0, 0, 0), 0, 0, true},
      {"a flat colour over a small screen", Quad(200, 200, 0, 0, 0, 0), 0, 0, false},
  };
  for (const Case& c : cases) {
    int n = RenderBatch::SoftwareGrid(c.Q.Pos, c.Q.Uv, c.TextureWidth, c.TextureHeight);
    EXPECT_EQ(n > 1, c.Cut) << c.What << ": grid " << n;
    EXPECT_LT(PieceLoad(c.Q, n, c.TextureWidth, c.TextureHeight), 2147483648.0 / 2) << c.What << ": grid " << n;
  }
}

TEST(RenderBatchSoftwareGrid, TurnedQuadsUseTheirOwnAreaAndHugeOnesStayBounded) {
  // A square turned by 45 degrees has the area of the square, not of its larger bounding box.
  Quad upright(1000, 1000, 0, 0, 1, 1);
  Quad turned = upright;
  for (SDL_FPoint& p : turned.Pos) {
    float x = p.x - 500, y = p.y - 500;
    p = {500 + (x - y) * 0.70710678f, 500 + (x + y) * 0.70710678f};
  }
  EXPECT_EQ(RenderBatch::SoftwareGrid(turned.Pos, turned.Uv, 1024, 1024),
            RenderBatch::SoftwareGrid(upright.Pos, upright.Uv, 1024, 1024));

  Quad huge(1e7f, 1e7f, 0, 0, 1, 1);
  int n = RenderBatch::SoftwareGrid(huge.Pos, huge.Uv, 4096, 4096);
  EXPECT_GE(n, 1);
  EXPECT_LE(n, 64) << "a runaway quad costs a bounded number of pieces";
  Quad broken(NAN, 10, 0, 0, 1, 1);
  EXPECT_EQ(RenderBatch::SoftwareGrid(broken.Pos, broken.Uv, 64, 64), 1);
}
