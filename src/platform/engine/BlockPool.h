#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace Zandrel {

// Memory for objects that come and go every few frames (routine frames, events): a freed block
// is kept for the next object of about its size instead of going back to the heap, so a steady
// game allocates none. For the game's one thread.
class BlockPool {
public:
    static void* Take(std::size_t size);
    static void Give(void* block, std::size_t size) noexcept;
    // Makes blocks of about that size until count wait spare, and room to take back every
    // block made so far: for a level's load, so that its play takes blocks without the heap.
    static void Reserve(std::size_t size, std::size_t count);
    static std::size_t SpareCount(std::size_t size);
};

// The pool as a standard allocator, for std::allocate_shared.
template <typename T>
struct BlockAllocator {
    using value_type = T;

    BlockAllocator() = default;
    template <typename U>
    BlockAllocator(const BlockAllocator<U>&) {}

    T* allocate(std::size_t count) { return static_cast<T*>(BlockPool::Take(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept {
        BlockPool::Give(block, count * sizeof(T));
    }
    template <typename U>
    bool operator==(const BlockAllocator<U>&) const {
        return true;
    }
};

// A shared T in a pooled block.
template <typename T, typename... A>
std::shared_ptr<T> MakePooledShared(A&&... args) {
    return std::allocate_shared<T>(BlockAllocator<T>{}, std::forward<A>(args)...);
}

}  // namespace Zandrel
