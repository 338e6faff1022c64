// Counts the process's heap allocations, so that a monkey run can hold each frame to a bound. Replacing
// the global operator new costs one relaxed atomic increment per allocation, which is lost in the
// allocation itself.
#include "app/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer brings its own operator new, which finds what a replacement would hide.
long AllocationCount() { return -1; }
#else
namespace {
std::atomic<long> allocations{0};
}

long AllocationCount() { return allocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t _size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(_size ? _size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t _size) { return operator new(_size); }
void* operator new(std::size_t _size, std::align_val_t _align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  std::size_t a = std::size_t(_align);
  if (void* p = std::aligned_alloc(a, (_size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t _size, std::align_val_t _align) { return operator new(_size, _align); }
void operator delete(void* _p) noexcept { std::free(_p); }
void operator delete[](void* _p) noexcept { std::free(_p); }
void operator delete(void* _p, std::size_t) noexcept { std::free(_p); }
void operator delete[](void* _p, std::size_t) noexcept { std::free(_p); }
void operator delete(void* _p, std::align_val_t) noexcept { std::free(_p); }
void operator delete[](void* _p, std::align_val_t) noexcept { std::free(_p); }
void operator delete(void* _p, std::size_t, std::align_val_t) noexcept { std::free(_p); }
void operator delete[](void* _p, std::size_t, std::align_val_t) noexcept { std::free(_p); }
#endif
