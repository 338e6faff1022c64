/*
 * Covers the in-memory texture: creation limits, copying regions and raw bytes in and out, version
 * numbers and the prepared upload form. A version identifies one state of one texture's pixels, so
 * applying changes, loading an image or copying yields a new one, while a move carries it along.
 * An upload form records the version it was made from and is judged by it later. Calls that fail
 * are followed by a look at the pixels or the size, which must not have changed.
 */
#include "engine/io/Texture.h"

#include <gtest/gtest.h>

#include "engine/io/ImageCodec.h"

using namespace engine;

namespace {

Texture Gradient(int _w, int _h, TextureFormat _format) {
  Texture t = Texture::Create(_w, _h, _format).Value();
  for (int y = 0; y < _h; ++y)
    for (int x = 0; x < _w; ++x)
      t.SetPixel(x, y, {uint8_t(x * 255 / _w), uint8_t(y * 255 / _h), uint8_t((x + y) & 255), uint8_t((x * 7) & 255)});
  return t;
}

}  // namespace

TEST(Texture, CreateRejectsNegativeAndOversizedSizes) {
  // An empty texture is valid. 8193 by 1 in Alpha8 needs only 8193 bytes, so it is refused for the
  // length of its side, not for its memory.
  struct Case {
    int W, H;
    TextureFormat F;
    IoErrorCode Code;
  } cases[] = {
      {0, 0, TextureFormat::RGBA32, IoErrorCode::None},
      {8192, 8192, TextureFormat::RGBA32, IoErrorCode::None},  // exactly 256 MiB is allowed
      {-1, 4, TextureFormat::RGB24, IoErrorCode::InvalidArgument},
      {8193, 1, TextureFormat::Alpha8, IoErrorCode::TooLarge},
      {1, 8193, TextureFormat::Alpha8, IoErrorCode::TooLarge},
  };
  for (auto& c : cases) {
    IoResult<Texture> t = Texture::Create(c.W, c.H, c.F);
    EXPECT_EQ(t.Code(), c.Code) << c.W << "x" << c.H;
    if (t) {
      // The cast comes first so that the product is computed in size_t rather than int.
      EXPECT_EQ(t.Value().Data().size(), size_t(c.W) * c.H * BytesPerPixel(c.F));
    }
  }
}

TEST(Texture, RegionCopiesAreBottomRowFirstAndBoundsChecked) {
  Texture t = Gradient(8, 6, TextureFormat::RGB24);
  // The rectangle is x, y, width, height: columns 2 to 4 of rows 1 and 2, packed without padding
  // into 3 * 2 * 3 = 18 bytes.
  std::vector<uint8_t> region = t.GetPixels({2, 1, 3, 2}).Value();
  ASSERT_EQ(region.size(), 3u * 2 * 3);
  Color32 first = t.GetPixel(2, 1);
  EXPECT_EQ(region[0], first.r);
  // One region row is 3 pixels of 3 bytes, so index 10 skips those 9 bytes and the red of the next
  // pixel.
  EXPECT_EQ(region[3 * 3 + 1], t.GetPixel(2, 2).g);  // second row of the region is y = 2

  Texture u = Texture::Create(8, 6, TextureFormat::RGB24).Value();
  ASSERT_TRUE(u.SetPixels({2, 1, 3, 2}, region));
  EXPECT_EQ(u.GetPixel(4, 2), t.GetPixel(4, 2));
  // Column 5 lies just right of the region and must still be black; RGB24 has no alpha and reads
  // as 255.
  EXPECT_EQ(u.GetPixel(5, 2), (Color32{0, 0, 0, 255}));

  // In an 8 by 6 texture these start left of the edge, reach column 9, reach row 7, have a
  // negative width, and are wider than the whole texture.
  RectInt outside[] = {{-1, 0, 2, 2}, {7, 0, 2, 1}, {0, 5, 1, 2}, {0, 0, -1, 1}, {0, 0, 9, 1}};
  for (RectInt r : outside) {
    EXPECT_EQ(t.GetPixels(r).Code(), IoErrorCode::InvalidArgument);
    EXPECT_EQ(u.SetPixels(r, region).Code(), IoErrorCode::InvalidArgument);
  }
  // The rectangle fits but needs 2 * 2 * 3 = 12 bytes, and 18 are given.
  EXPECT_EQ(u.SetPixels({0, 0, 2, 2}, region).Code(), IoErrorCode::InvalidArgument);  // wrong byte count
}

TEST(Texture, RawDataMustMatchSizeAndFormat) {
  Texture t = Texture::Create(2, 2, TextureFormat::RGBA32).Value();
  std::vector<uint8_t> raw(16);
  // Each byte holds its own index, so pixel (1, 1) starts at (1 * 2 + 1) * 4 = 12.
  for (size_t i = 0; i < raw.size(); ++i) raw[i] = uint8_t(i);
  ASSERT_TRUE(t.LoadRawTextureData(raw));
  EXPECT_EQ(t.GetPixel(1, 1), (Color32{12, 13, 14, 15}));
  raw.pop_back();
  EXPECT_EQ(t.LoadRawTextureData(raw).Code(), IoErrorCode::InvalidArgument);
  // The refused load, one byte short, must not have written any of its 15 bytes.
  EXPECT_EQ(t.GetPixel(1, 1), (Color32{12, 13, 14, 15}));
}

TEST(Texture, VersionsChangeOnApplyAndAreNeverShared) {
  Texture a = Texture::Create(2, 2, TextureFormat::RGB24).Value();
  uint64_t before = a.Version();
  a.SetPixel(0, 0, {1, 2, 3, 255});
  EXPECT_EQ(a.Version(), before);  // writes are batched until Apply
  a.Apply();
  EXPECT_NE(a.Version(), before);
  // A copy can be changed on its own afterwards, so sharing a version would let two different
  // pictures pass for the same one.
  Texture copy = a;
  EXPECT_NE(copy.Version(), a.Version());
  // Saved before the move, because the emptied texture must not keep the version it gave away.
  uint64_t moved = a.Version();
  Texture b = std::move(a);
  EXPECT_EQ(b.Version(), moved);
  EXPECT_NE(a.Version(), moved);
  EXPECT_EQ(a.Width(), 0);
  EXPECT_TRUE(a.Data().empty());
}

TEST(Texture, FailedLoadImageKeepsThePixels) {
  Texture t = Gradient(4, 4, TextureFormat::RGBA32);
  Texture before = t;
  // Only the first four bytes of the PNG signature are right, so there is nothing to decode.
  std::vector<uint8_t> junk = {0x89, 'P', 'N', 'G', 1, 2, 3};
  EXPECT_FALSE(t.LoadImage(junk));
  EXPECT_EQ(t.Width(), 4);
  EXPECT_TRUE(std::equal(t.Data().begin(), t.Data().end(), before.Data().begin()));

  // Size and format both differ from the texture's, which shows that a successful load replaces
  // them; the version changes without a call to Apply.
  std::vector<uint8_t> png = Gradient(5, 3, TextureFormat::RGB24).EncodeToPNG().Value();
  uint64_t version = t.Version();
  ASSERT_TRUE(t.LoadImage(png));
  EXPECT_EQ(t.Width(), 5);
  EXPECT_EQ(t.Format(), TextureFormat::RGB24);
  EXPECT_NE(t.Version(), version);
}

namespace {

// Builds a form that claims to match the texture's current version. Its buffer has four bytes per
// pixel but is never filled here, as the test looks only at the matching.
Texture::UploadForm FormOf(const Texture& _t, uint64_t _alphaVersion, bool _premultiplied) {
  Texture::UploadForm form;
  form.Pixels = PixelBuffer::Take(size_t(_t.Width()) * _t.Height() * 4);
  form.Premultiplied = _premultiplied;
  form.Version = _t.Version();
  form.AlphaVersion = _alphaVersion;
  return form;
}

}  // namespace

// An upload form describes the pixels it was made from: it is handed over only for the use it was made
// for, kept while it may still serve that use, and dropped once the pixels have changed.
TEST(Texture, AnUploadFormIsHandedOverOnlyWhileItMatches) {
  // Every form is made for alpha version 7 and premultiplied, and each later case differs from the
  // first in one respect. A wrong request leaves the form in place; a successful one or changed
  // pixels leave none.
  struct Case {
    const char* What;
    uint64_t AskAlpha;
    bool AskPremultiplied;
    bool Repaint;
    bool Handed, KeptAfter;
  } cases[] = {
      {"as made", 7, true, false, true, false},
      {"another alpha texture", 8, true, false, false, true},
      {"the other premultiplication", 7, false, false, false, true},
      {"new pixels since", 7, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Texture t = Texture::Create(4, 2, TextureFormat::RGB24).Value();
    t.SetUploadForm(FormOf(t, 7, true));
    // Apply gives the texture a new version, so the one stored in the form no longer fits.
    if (c.Repaint) t.Apply();
    EXPECT_EQ(t.TakeUploadForm(c.AskAlpha, c.AskPremultiplied) != nullptr, c.Handed);
    EXPECT_EQ(t.HasUploadForm(), c.KeptAfter);
  }
  Texture original = Texture::Create(4, 2, TextureFormat::RGB24).Value();
  original.SetUploadForm(FormOf(original, 0, false));
  // Copying leaves the original's form where it is, so the move below still has one to hand over.
  Texture copy = original;
  EXPECT_FALSE(copy.HasUploadForm()) << "a copy is another texture";
  Texture moved = std::move(original);
  EXPECT_NE(moved.TakeUploadForm(0, false), nullptr) << "moving hands the form over with the pixels";
}
