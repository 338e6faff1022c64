// The JPEG and PNG decoders on any bytes, in every decode target: photos and art come from files a
// person can replace. A decoded image must be within the size limits and hold exactly its pixels.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/io/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
  std::span<const uint8_t> bytes(_data, _size);
  for (engine::DecodeTarget target : {engine::DecodeTarget::Auto, engine::DecodeTarget::Alpha8}) {
    engine::IoResult<engine::Texture> t = engine::ImageCodec::Decode(bytes, target);
    if (!t) continue;
    const engine::Texture& tex = t.Value();
    if (tex.Width() <= 0 || tex.Height() <= 0 || tex.Width() > engine::Texture::MAX_DIMENSION ||
        tex.Height() > engine::Texture::MAX_DIMENSION ||
        tex.Data().size() != size_t(tex.Width()) * tex.Height() * engine::BytesPerPixel(tex.Format()))
      std::abort();
  }
  return 0;
}
