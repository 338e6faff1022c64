/*
 * Turns a colour texture and an optional separate mask into RGBA bytes, with the colour multiplied
 * by the alpha on request. Combine, MakeUploadForm and ToRgba all end in ToRgbaRows, which sends
 * the common RGB24 layouts to a fast loop and handles other formats and mask sizes one pixel at a
 * time. The fast loop is picked by CPU at run time, and its two variants round alike so the result
 * does not depend on the machine. Apart from the atomic hook the conversion changes no shared
 * state, so bands of one image can be converted side by side.
 */
#include "engine/render/SplitAlpha.h"

#include <algorithm>
#include <atomic>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace engine {
namespace {

std::atomic<void (*)()> combineHook{nullptr};

// _v / 255 rounded to nearest, for _v up to 255 * 255: the same as (_v + 127) / 255, in a form that
// stays within 16 bits so the loops below vectorise.
inline uint16_t Div255(uint16_t _v) {
  // For 200 * 100 = 20000, t is 20128, t >> 8 is 78 and (20128 + 78) >> 8 is 78, where 20000 / 255
  // is 78.4. The largest input, 65025, reaches 65407 and still fits.
  uint16_t t = uint16_t(_v + 128);
  return uint16_t((t + (t >> 8)) >> 8);
}

// The sheets' own cases, most of the pixels the game loads: RGB colour with a mask of the same size, and
// RGB colour alone. Scalar here; with SSSE3 sixteen pixels at a time below.
void RgbScalar(const uint8_t* _rgb, const uint8_t* _mask, size_t _count, bool _premultiply, uint8_t* _out) {
  for (size_t i = 0; i < _count; ++i) {
    uint16_t a = _mask ? _mask[i] : 255;
    // Scaling by 255 / 255 would return the same colour, so opaque pixels skip the work.
    bool scale = _premultiply && a != 255;
    for (int k = 0; k < 3; ++k) {
      uint8_t c = _rgb[i * 3 + k];
      _out[i * 4 + k] = scale ? uint8_t(Div255(uint16_t(c * a))) : c;
    }
    _out[i * 4 + 3] = uint8_t(a);
  }
}

#if defined(__x86_64__) || defined(__i386__)
#define DAZZLE_SPLIT_ALPHA_SSSE3 1

// Four RGBA pixels with their colour multiplied by their alpha, rounded as Div255 rounds.
__attribute__((target("ssse3"))) inline __m128i Premultiply4(__m128i _v) {
  const __m128i zero = _mm_setzero_si128();
  // Each index copies a pixel's alpha into the low byte of its four 16-bit lanes; -1 writes zero
  // into the high byte.
  const __m128i alphaLo = _mm_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
  const __m128i alphaHi = _mm_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
  const __m128i half = _mm_set1_epi16(128);
  const __m128i alphaBytes = _mm_set1_epi32(int(0xFF000000u));
  // Products reach 65025, and 65153 with the half added, which only an unsigned 16-bit lane holds;
  // the shifts below must therefore be logical ones.
  __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(_v, zero), _mm_shuffle_epi8(_v, alphaLo)), half);
  __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(_v, zero), _mm_shuffle_epi8(_v, alphaHi)), half);
  lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
  hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
  // The alpha lanes were multiplied by themselves too, so the alpha byte is taken from the input
  // again.
  return _mm_or_si128(_mm_andnot_si128(alphaBytes, _mm_packus_epi16(lo, hi)), _mm_and_si128(alphaBytes, _v));
}

// Sixteen pixels a step: the three 16-byte loads of RGB are spread to four of RGBA and the mask's bytes
// (or 255) put in the alpha places.
__attribute__((target("ssse3"))) void RgbSsse3(const uint8_t* _rgb, const uint8_t* _mask, size_t _count,
                                                bool _premultiply, uint8_t* _out) {
  const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m128i alphaAt[4] = {_mm_setr_epi8(-1, -1, -1, 0, -1, -1, -1, 1, -1, -1, -1, 2, -1, -1, -1, 3),
                              _mm_setr_epi8(-1, -1, -1, 4, -1, -1, -1, 5, -1, -1, -1, 6, -1, -1, -1, 7),
                              _mm_setr_epi8(-1, -1, -1, 8, -1, -1, -1, 9, -1, -1, -1, 10, -1, -1, -1, 11),
                              _mm_setr_epi8(-1, -1, -1, 12, -1, -1, -1, 13, -1, -1, -1, 14, -1, -1, -1, 15)};
  const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
  size_t i = 0;
  // A step reads exactly 48 bytes of RGB, so no load passes the end of the input.
  for (; i + 16 <= _count; i += 16) {
    const uint8_t* s = _rgb + i * 3;
    __m128i in0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    __m128i in1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16));
    __m128i in2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 32));
    // Pixels 4 to 7 are bytes 12 to 23, which straddle the first two loads, and pixels 8 to 11 are
    // bytes 24 to 35, across the last two; alignr joins the halves. The final four pixels sit at
    // bytes 4 to 15 of the third load.
    __m128i px[4] = {_mm_shuffle_epi8(in0, spread), _mm_shuffle_epi8(_mm_alignr_epi8(in1, in0, 12), spread),
                     _mm_shuffle_epi8(_mm_alignr_epi8(in2, in1, 8), spread), _mm_shuffle_epi8(_mm_srli_si128(in2, 4), spread)};
    if (_mask) {
      __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(_mask + i));
      for (int k = 0; k < 4; ++k) {
        px[k] = _mm_or_si128(px[k], _mm_shuffle_epi8(m, alphaAt[k]));
        if (_premultiply) px[k] = Premultiply4(px[k]);
      }
    } else {
      for (int k = 0; k < 4; ++k) px[k] = _mm_or_si128(px[k], opaque);
    }
    for (int k = 0; k < 4; ++k) _mm_storeu_si128(reinterpret_cast<__m128i*>(_out + i * 4 + k * 16), px[k]);
  }
  // The last 0 to 15 pixels go through the scalar loop: of 35 pixels, two steps cover 32 and it
  // does 3.
  RgbScalar(_rgb + i * 3, _mask ? _mask + i : nullptr, _count - i, _premultiply, _out + i * 4);
}
#endif

void Rgb(const uint8_t* _rgb, const uint8_t* _mask, size_t _count, bool _premultiply, uint8_t* _out) {
#ifdef DAZZLE_SPLIT_ALPHA_SSSE3
  // Asked once per process; the initialisation of a local static is thread-safe.
  static const bool ssse3 = __builtin_cpu_supports("ssse3");
  if (ssse3) return RgbSsse3(_rgb, _mask, _count, _premultiply, _out);
#endif
  RgbScalar(_rgb, _mask, _count, _premultiply, _out);
}

}  // namespace

uint8_t SplitAlpha::LevelAt(const Texture& _alpha, int _x, int _y) {
  // The coordinates are not checked here, so callers must keep them inside the texture.
  const uint8_t* p = _alpha.Data().data() + (size_t(_y) * _alpha.Width() + _x) * BytesPerPixel(_alpha.Format());
  return p[0];  // the only channel of Alpha8, the red channel of the others
}

Texture SplitAlpha::Combine(const Texture& _colour, const Texture& _alpha) {
  std::vector<uint8_t> out(size_t(_colour.Width()) * size_t(_colour.Height()) * 4);
  ToRgba(_colour, &_alpha, false, out.data());
  return Texture::Adopt(_colour.Width(), _colour.Height(), TextureFormat::RGBA32, std::move(out));
}

Texture::UploadForm SplitAlpha::MakeUploadForm(const Texture& _colour, const Texture* _alpha, bool _premultiply) {
  Texture::UploadForm form;
  form.Pixels = PixelBuffer::Take(size_t(_colour.Width()) * size_t(_colour.Height()) * 4);
  ToRgba(_colour, _alpha, _premultiply, form.Pixels.Data());
  form.Premultiplied = _premultiply;
  form.Version = _colour.Version();
  form.AlphaVersion = _alpha ? _alpha->Version() : 0;
  return form;
}

void SplitAlpha::ToRgba(const Texture& _colour, const Texture* _alpha, bool _premultiply, uint8_t* _out) {
  ToRgbaRows(_colour, _alpha, _premultiply, _out, 0, _colour.Height());
}

void SplitAlpha::ToRgbaRows(const Texture& _colour, const Texture* _alpha, bool _premultiply, uint8_t* _out,
                            int _rowBegin, int _rowEnd) {
  // Runs once per call, so an image converted in bands reports once per band.
  if (_alpha)
    if (void (*hook)() = combineHook.load(std::memory_order_relaxed)) hook();
  const int w = _colour.Width(), h = _colour.Height();
  _rowBegin = std::clamp(_rowBegin, 0, h);
  // The end is clamped against the clamped start, so the count cannot go negative and wrap in
  // size_t: rows 8 to 4 become the empty band 8 to 8.
  _rowEnd = std::clamp(_rowEnd, _rowBegin, h);
  const size_t first = size_t(_rowBegin) * size_t(w), count = size_t(_rowEnd - _rowBegin) * size_t(w);
  const uint8_t* src = _colour.Data().data();
  const TextureFormat format = _colour.Format();
  const bool sameSize = _alpha && _alpha->Width() == w && _alpha->Height() == h;
  if (format == TextureFormat::RGB24 && sameSize && _alpha->Format() == TextureFormat::Alpha8) {
    Rgb(src + first * 3, _alpha->Data().data() + first, count, _premultiply, _out + first * 4);
    return;
  }
  if (format == TextureFormat::RGB24 && !_alpha) {
    Rgb(src + first * 3, nullptr, count, _premultiply, _out + first * 4);
    return;
  }
  const size_t bpp = BytesPerPixel(format);
  const bool hasMask = _alpha && _alpha->Width() > 0 && _alpha->Height() > 0;
  for (int y = _rowBegin; y < _rowEnd; ++y) {
    // A mask of another size is sampled in proportion: row 75 of 100 in a mask of 50 rows gives 75
    // * 50 / 100 = 37. The 64-bit product cannot overflow, and y < h keeps the result inside the
    // mask.
    int ay = hasMask ? (sameSize ? y : int((int64_t(y) * _alpha->Height()) / h)) : 0;
    for (int x = 0; x < w; ++x) {
      const uint8_t* c = src + (size_t(y) * w + x) * bpp;
      uint8_t* o = _out + (size_t(y) * w + x) * 4;
      if (format == TextureFormat::Alpha8) {
        o[0] = o[1] = o[2] = 255;
      } else {
        o[0] = c[0];
        o[1] = c[1];
        o[2] = c[2];
      }
      if (hasMask) {
        int ax = sameSize ? x : int((int64_t(x) * _alpha->Width()) / w);
        o[3] = LevelAt(*_alpha, ax, ay);
      } else if (_alpha) {
        o[3] = 255;  // an empty mask hides nothing
      } else {
        o[3] = format == TextureFormat::RGBA32 ? c[3] : format == TextureFormat::Alpha8 ? c[0] : 255;
      }
      // The alpha byte must be settled before this, as the colour is scaled by it.
      if (_premultiply && o[3] != 255)
        for (int k = 0; k < 3; ++k) o[k] = uint8_t(Div255(uint16_t(o[k] * o[3])));
    }
  }
}

void SplitAlpha::SetCombineHook(void (*_hook)()) { combineHook.store(_hook, std::memory_order_relaxed); }

}  // namespace engine
