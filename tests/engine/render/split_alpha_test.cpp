// The upload form of the split-alpha art: every colour and alpha level, at widths that leave every
// remainder of the sixteen-pixel steps, and every kind of colour texture.
#include "engine/render/SplitAlpha.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Every pair of colour and alpha level, pixel after pixel, cut into rows of _width.
struct Table {
  Texture Colour, Alpha;
  explicit Table(int _width) {
    // Rounded up so that the 65536 pairs fit. Width 9 gives 7282 rows and 65538 pixels; the two
    // left over start the pairs again from the beginning.
    int height = (256 * 256 + _width - 1) / _width;
    Colour = Texture::Create(_width, height, TextureFormat::RGB24).Value();
    Alpha = Texture::Create(_width, height, TextureFormat::Alpha8).Value();
    for (int i = 0; i < _width * height; ++i) {
      // The colour level runs fastest and the alpha level steps once per 256 pixels: pixel 300 has
      // colour 44 and alpha 1.
      int c = i % 256, a = (i / 256) % 256;
      // The three channels differ so that a swap between them shows: level 44 is stored as 44, 211
      // and 22.
      Colour.SetPixel(i % _width, i / _width, {uint8_t(c), uint8_t(255 - c), uint8_t(c / 2), 255});
      Alpha.SetPixel(i % _width, i / _width, {0, 0, 0, uint8_t(a)});
    }
  }
};

// Adding 127, half of 255 rounded down, turns the truncating division into rounding to nearest: 5
// * 128 = 640 is 2.51 times 255, and (640 + 127) / 255 gives 3. An exact half cannot occur, as 255
// is odd.
uint8_t Times(int _c, int _a) { return uint8_t((_c * _a + 127) / 255); }  // c * a / 255, rounded

TEST(SplitAlphaUpload, EveryLevelIsMultipliedByItsAlphaRoundedAtEveryWidth) {
  // Divided by 16, these widths leave 9, 15, 0, 1, 0 and 13.
  for (int width : {9, 15, 16, 17, 256, 333}) {  // the pixels left after the last step of 16 vary
    SCOPED_TRACE(width);
    Table t(width);
    for (bool premultiply : {true, false}) {
      Texture::UploadForm form = SplitAlpha::MakeUploadForm(t.Colour, &t.Alpha, premultiply);
      // Four bytes per pixel, also for an RGB24 colour texture. Asserted first, because the loop
      // reads the buffer through a raw pointer.
      ASSERT_EQ(form.Pixels.Size(), size_t(t.Colour.Width()) * t.Colour.Height() * 4);
      // Mismatches are counted instead of expected one by one, so a broken conversion reports one
      // number and not thousands of failures.
      int wrong = 0;
      for (int i = 0; i < t.Colour.Width() * t.Colour.Height(); ++i) {
        Color32 c = t.Colour.GetPixel(i % width, i / width);
        int a = t.Alpha.GetPixel(i % width, i / width).a;
        const uint8_t* p = form.Pixels.Data() + size_t(i) * 4;
        Color32 want = premultiply ? Color32{Times(c.r, a), Times(c.g, a), Times(c.b, a), uint8_t(a)}
                                   : Color32{c.r, c.g, c.b, uint8_t(a)};
        if (p[0] != want.r || p[1] != want.g || p[2] != want.b || p[3] != want.a) ++wrong;
      }
      EXPECT_EQ(wrong, 0) << (premultiply ? "premultiplied" : "straight");
      // The form carries the versions of the textures it was made from, which is how one that has
      // gone stale can be told from a current one.
      EXPECT_EQ(form.Version, t.Colour.Version());
      EXPECT_EQ(form.AlphaVersion, t.Alpha.Version());
    }
  }
}

TEST(SplitAlphaUpload, TexturesWithoutAnAlphaTextureKeepTheirOwnAlpha) {
  struct Case {
    TextureFormat Format;
    Color32 Pixel;
    // For the RGBA32 case, 200 * 128 / 255 is 100.4, so 100 is expected, and 100 and 50 become 50
    // and 25 in the same way.
    Color32 Premultiplied, Straight;
  } cases[] = {
      {TextureFormat::RGB24, {10, 20, 30, 255}, {10, 20, 30, 255}, {10, 20, 30, 255}},
      {TextureFormat::RGBA32, {200, 100, 50, 128}, {100, 50, 25, 128}, {200, 100, 50, 128}},
      {TextureFormat::Alpha8, {0, 0, 0, 64}, {64, 64, 64, 64}, {255, 255, 255, 64}},  // a mask is white
  };
  for (const Case& c : cases) {
    // Width 3 is less than one step of sixteen, 16 is exactly one, and 21 leaves five pixels over.
    for (int width : {3, 16, 21}) {
      Texture t = Texture::Create(width, 2, c.Format).Value();
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < width; ++x) t.SetPixel(x, y, c.Pixel);
      for (bool premultiply : {true, false}) {
        Texture::UploadForm form = SplitAlpha::MakeUploadForm(t, nullptr, premultiply);
        Color32 want = premultiply ? c.Premultiplied : c.Straight;
        // The last pixel of the second row is read because it is the one a mistake in the leftover
        // pixels would reach. With width 3 it starts at byte (6 - 1) * 4 = 20.
        const uint8_t* last = form.Pixels.Data() + (size_t(width) * 2 - 1) * 4;
        EXPECT_EQ((Color32{last[0], last[1], last[2], last[3]}), want)
            << "format " << int(c.Format) << ", width " << width << (premultiply ? ", premultiplied" : "");
        // Zero stands for having no alpha texture.
        EXPECT_EQ(form.AlphaVersion, 0u);
      }
    }
  }
}

}  // namespace

namespace {

TEST(SplitAlphaUpload, BandsConvertedApartMakeTheWholeForm) {
  Texture colour = Texture::Create(37, 23, TextureFormat::RGB24).Value();
  Texture sameMask = Texture::Create(37, 23, TextureFormat::Alpha8).Value();
  // Half of 37 x 23, rounded down on both axes, so the mask has to be stretched over the colour
  // with a ratio that is not whole.
  Texture halfMask = Texture::Create(18, 11, TextureFormat::Alpha8).Value();
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x) {
      // The products in red and green stay below 256, while x * y wraps round in the byte; that
      // only adds detail, since both conversions read the same pixels.
      colour.SetPixel(x, y, {uint8_t(x * 7), uint8_t(y * 11), uint8_t(x * y), 255});
      sameMask.SetPixel(x, y, {0, 0, 0, uint8_t(x * 5 + y)});
      if (x < 18 && y < 11) halfMask.SetPixel(x, y, {0, 0, 0, uint8_t(x * 13 + y * 3)});
    }
  for (const Texture* mask : std::vector<const Texture*>{&sameMask, &halfMask, nullptr}) {
    // The fill makes gaps visible: a row that no band writes keeps 0xAB and differs from the whole
    // form.
    std::vector<uint8_t> whole(37 * 23 * 4), bands(37 * 23 * 4, 0xAB);
    SplitAlpha::ToRgba(colour, mask, true, whole.data());
    // The ranges exclude their end, so 0 to 7, 7 to 15 and 15 to 23 cover the 23 rows once. They
    // run out of order, so a band cannot lean on the one before it. Each call gets the start of
    // the whole buffer, not of its band.
    for (auto [from, to] : {std::pair{15, 23}, {0, 7}, {7, 15}}) SplitAlpha::ToRgbaRows(colour, mask, true, bands.data(), from, to);
    EXPECT_EQ(bands, whole);
  }
}

}  // namespace
