/*
 * Fixes the allocator's mmap threshold under glibc; elsewhere Apply does nothing.
 */
#include "engine/platform/MemorySettings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void MemorySettings::Apply() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, MMAP_THRESHOLD);
#endif
}

}  // namespace engine
