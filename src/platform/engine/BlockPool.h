#pragma once

#include <cstddef>

namespace Zandrel {

// Memory for objects that come and go every few frames (routine frames, events): a freed block
// is kept for the next object of about its size instead of going back to the heap, so a steady
// game allocates none. For the game's one thread.
class BlockPool {
public:
    static void* Take(std::size_t size);
    static void Give(void* block, std::size_t size) noexcept;
};

}  // namespace Zandrel
