#pragma once
// JPEG and PNG encoding for baked sheets and contact sheets. Both encoders are deterministic: no time
// stamps or other ancillary data are written.
#include <cstdint>
#include <vector>

namespace tools {

std::vector<uint8_t> EncodeJpegRgb(const uint8_t* _rgb, int _width, int _height, int _quality);
std::vector<uint8_t> EncodePngGray(const uint8_t* _gray, int _width, int _height);
std::vector<uint8_t> EncodePngRgba(const uint8_t* _rgba, int _width, int _height);

}  // namespace tools
