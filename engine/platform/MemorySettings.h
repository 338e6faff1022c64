#pragma once
// How the process's heap hands memory back. A scene change frees sheets of 4 to 16 MB and decodes new
// ones; by default the C library raises its threshold for giving such blocks their own mapping each time
// one is freed, after which they come from the heap, whose free space is kept rather than returned, and
// the resident memory climbs by a sheet's size every so often. With the threshold fixed, every block
// past it is mapped on its own and returned whole when freed.
namespace engine {

class MemorySettings {
 public:
  static constexpr int MMAP_THRESHOLD = 1 << 20;  // bytes: a sheet row is far below, a sheet far above
  // Sets the heap's rules for the process (idempotent).
  static void Apply();
};

}  // namespace engine
