#pragma once

#include <cstdint>

namespace Zandrel::Bench {

// Heap allocations so far in this program: every operator new of every thread, counted by the
// replaced global allocator in AllocationCounter.cpp.
uint64_t Allocations();

}  // namespace Zandrel::Bench
