#include "platform/engine/BlockPool.h"

#include <new>
#include <vector>

namespace Zandrel {

namespace {

// Sizes are rounded up to this, so objects of nearby sizes share a list.
constexpr std::size_t kGrain = 64;

// The blocks of one size given back so far, and how many of that size were ever made.
struct SizeClass {
    std::vector<void*> Spare;
    std::size_t Made = 0;
};

// By size in grains. Never torn down, so that a block given back while the program shuts
// down still has somewhere to go.
std::vector<SizeClass>& Classes() {
    static auto* classes = new std::vector<SizeClass>();
    return *classes;
}

std::size_t Grains(std::size_t size) {
    return (size + kGrain - 1) / kGrain;
}

SizeClass& ClassOf(std::size_t grains) {
    std::vector<SizeClass>& classes = Classes();
    if (grains >= classes.size()) {
        classes.resize(grains + 1);
    }
    return classes[grains];
}

}  // namespace

void* BlockPool::Take(std::size_t size) {
    std::vector<SizeClass>& classes = Classes();
    const std::size_t grains = Grains(size);
    if (grains < classes.size() && !classes[grains].Spare.empty()) {
        void* block = classes[grains].Spare.back();
        classes[grains].Spare.pop_back();
        return block;
    }
    SizeClass& kind = ClassOf(grains);
    kind.Made++;
    // Room to take it back, made while the heap is asked anyway, so that a give never is.
    if (kind.Spare.capacity() < kind.Made) {
        kind.Spare.reserve(2 * kind.Made);
    }
    return ::operator new(grains* kGrain);
}

void BlockPool::Give(void* block, std::size_t size) noexcept {
    ClassOf(Grains(size)).Spare.push_back(block);
}

void BlockPool::Reserve(std::size_t size, std::size_t count) {
    const std::size_t grains = Grains(size);
    SizeClass& kind = ClassOf(grains);
    while (kind.Spare.size() < count) {
        kind.Made++;
        kind.Spare.push_back(::operator new(grains* kGrain));
    }
    // Room in every size to take back all its blocks, so that a give allocates nothing.
    for (SizeClass& each : Classes()) {
        each.Spare.reserve(each.Made);
    }
}

std::size_t BlockPool::SpareCount(std::size_t size) {
    const std::size_t grains = Grains(size);
    const std::vector<SizeClass>& classes = Classes();
    return grains < classes.size() ? classes[grains].Spare.size() : 0;
}

}  // namespace Zandrel
