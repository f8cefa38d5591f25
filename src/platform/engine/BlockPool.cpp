#include "platform/engine/BlockPool.h"

#include <new>
#include <vector>

namespace Zandrel {

namespace {

// Sizes are rounded up to this, so objects of nearby sizes share a list.
constexpr std::size_t kGrain = 64;

// The blocks given back so far, by size in grains. Never torn down, so that a block given back
// while the program shuts down still has somewhere to go.
std::vector<std::vector<void*>>& Spare() {
    static auto* spare = new std::vector<std::vector<void*>>();
    return *spare;
}

std::size_t Grains(std::size_t size) {
    return (size + kGrain - 1) / kGrain;
}

}  // namespace

void* BlockPool::Take(std::size_t size) {
    std::vector<std::vector<void*>>& spare = Spare();
    const std::size_t grains = Grains(size);
    if (grains < spare.size() && !spare[grains].empty()) {
        void* block = spare[grains].back();
        spare[grains].pop_back();
        return block;
    }
    return ::operator new(grains* kGrain);
}

void BlockPool::Give(void* block, std::size_t size) noexcept {
    std::vector<std::vector<void*>>& spare = Spare();
    const std::size_t grains = Grains(size);
    if (grains >= spare.size()) {
        spare.resize(grains + 1);
    }
    spare[grains].push_back(block);
}

}  // namespace Zandrel
