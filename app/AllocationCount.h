#pragma once
// Heap allocations made by the process so far (every operator new); -1 where they are not counted
// (under the address sanitizer).
long AllocationCount();
