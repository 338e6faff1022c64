/*
 * Hands out byte blocks and recycles them through one process-wide bin, guarded by its own mutex.
 * Take searches the bin before allocating, while the destructor and move assignment pass their
 * block to Keep, which stores or frees it. Bin::Bytes must change with every insertion and
 * removal, because Keep checks its limit against that total.
 */
#include "engine/io/PixelBuffer.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Kept {
  std::unique_ptr<uint8_t[]> Bytes;
  size_t Capacity;
};

struct Bin {
  std::mutex Mutex;
  std::vector<Kept> Buffers;
  size_t Bytes = 0;
};

// Never destroyed: a worker may still drop a buffer while the process exits.
Bin& TheBin() {
  static Bin* bin = new Bin;
  return *bin;
}

}  // namespace

PixelBuffer PixelBuffer::Take(size_t _bytes) {
  PixelBuffer b;
  b.size = _bytes;
  {
    Bin& bin = TheBin();
    std::lock_guard lock(bin.Mutex);
    auto best = bin.Buffers.end();
    // Best fit: a request for 1000 bytes can take a block of 1400 but not one of 1600, and prefers
    // 1200 to 1400.
    for (auto it = bin.Buffers.begin(); it != bin.Buffers.end(); ++it)
      if (it->Capacity >= _bytes && it->Capacity <= _bytes + _bytes / 2 &&
          (best == bin.Buffers.end() || it->Capacity < best->Capacity))
        best = it;
    if (best != bin.Buffers.end()) {
      b.bytes = std::move(best->Bytes);
      // The block's real length, not the requested one, so Keep later counts it correctly.
      b.capacity = best->Capacity;
      bin.Bytes -= best->Capacity;
      bin.Buffers.erase(best);
      return b;
    }
  }
  // The lock is already released, so allocating doesn't hold up other threads.
  b.bytes = std::make_unique_for_overwrite<uint8_t[]>(_bytes);
  b.capacity = _bytes;
  return b;
}

PixelBuffer::~PixelBuffer() { Keep(); }

PixelBuffer::PixelBuffer(PixelBuffer&& _other) noexcept
    : bytes(std::move(_other.bytes)), size(std::exchange(_other.size, 0)), capacity(std::exchange(_other.capacity, 0)) {}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& _other) noexcept {
  if (this != &_other) {
    Keep();
    bytes = std::move(_other.bytes);
    size = std::exchange(_other.size, 0);
    capacity = std::exchange(_other.capacity, 0);
  }
  return *this;
}

// Into the bin if there is room; a full bin gives up its smallest buffer for a larger one.
void PixelBuffer::Keep() {
  if (!bytes) return;
  Bin& bin = TheBin();
  std::lock_guard lock(bin.Mutex);
  if (capacity <= KEPT_BYTES) {
    // With 16 and 20 MiB kept, dropping 24 MiB evicts the 16 for the count, then the 20 because 20
    // + 24 exceeds 40.
    while (!bin.Buffers.empty() && (bin.Buffers.size() >= KEPT_BUFFERS || bin.Bytes + capacity > KEPT_BYTES)) {
      auto smallest = std::min_element(bin.Buffers.begin(), bin.Buffers.end(),
                                       [](const Kept& _a, const Kept& _b) { return _a.Capacity < _b.Capacity; });
      if (smallest->Capacity >= capacity) break;
      bin.Bytes -= smallest->Capacity;
      bin.Buffers.erase(smallest);
    }
    if (bin.Buffers.size() < KEPT_BUFFERS && bin.Bytes + capacity <= KEPT_BYTES) {
      bin.Bytes += capacity;
      bin.Buffers.push_back({std::move(bytes), capacity});
    }
  }
  bytes.reset();  // not kept: freed here
  size = capacity = 0;
}

size_t PixelBuffer::KeptBytes() {
  Bin& bin = TheBin();
  std::lock_guard lock(bin.Mutex);
  return bin.Bytes;
}

void PixelBuffer::DropKept() {
  Bin& bin = TheBin();
  std::lock_guard lock(bin.Mutex);
  bin.Buffers.clear();
  bin.Bytes = 0;
}

}  // namespace engine
