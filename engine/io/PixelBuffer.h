#pragma once
// PixelBuffer: a block of pixel bytes, left uninitialised, for the large buffers that are made and dropped
// all the time (a sheet's upload form is 16 MB for a 2048 sheet and lives for a frame).
//
// A dropped buffer is kept for the next one of a like size rather than handed back to the system: the
// fresh pages of a new one each cost a fault, which under load takes as long as filling them. A few at
// most are kept (KEPT_BUFFERS, KEPT_BYTES in all), and a kept buffer serves only a request it fits
// closely, so that little memory is held that nothing uses. Taking and dropping are thread-safe: forms are
// made on the workers and dropped on the main thread.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class PixelBuffer {
 public:
  static constexpr size_t KEPT_BUFFERS = 2;
  static constexpr size_t KEPT_BYTES = size_t(40) << 20;

  PixelBuffer() = default;
  // _bytes bytes, from a kept buffer when one fits (no larger than half as much again), else new.
  static PixelBuffer Take(size_t _bytes);
  ~PixelBuffer();
  PixelBuffer(PixelBuffer&& _other) noexcept;
  PixelBuffer& operator=(PixelBuffer&& _other) noexcept;
  PixelBuffer(const PixelBuffer&) = delete;
  PixelBuffer& operator=(const PixelBuffer&) = delete;

  uint8_t* Data() const { return bytes.get(); }
  size_t Size() const { return size; }
  explicit operator bool() const { return bytes != nullptr; }

  // Tests: the bytes kept for later buffers, and letting them all go.
  static size_t KeptBytes();
  static void DropKept();

 private:
  void Keep();

  std::unique_ptr<uint8_t[]> bytes;
  size_t size = 0;
  size_t capacity = 0;
};

}  // namespace engine
