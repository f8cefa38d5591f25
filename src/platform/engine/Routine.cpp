#include "platform/engine/Routine.h"

#include <exception>
#include <utility>
#include <vector>

namespace Zandrel {

namespace {

// Frame sizes are rounded up to this, so frames of nearby sizes share a list.
constexpr std::size_t kFrameGrain = 64;

// The frames freed so far, by size in grains. Never torn down, so that a routine ended while
// the program shuts down still has somewhere to go; the engine runs on one thread.
std::vector<std::vector<void*>>& FreeFrames() {
    static auto* spare = new std::vector<std::vector<void*>>();
    return *spare;
}

std::size_t Grains(std::size_t size) {
    return (size + kFrameGrain - 1) / kFrameGrain;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::vector<std::vector<void*>>& spare = FreeFrames();
    const std::size_t grains = Grains(size);
    if (grains < spare.size() && !spare[grains].empty()) {
        void* frame = spare[grains].back();
        spare[grains].pop_back();
        return frame;
    }
    return ::operator new(grains* kFrameGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    std::vector<std::vector<void*>>& spare = FreeFrames();
    const std::size_t grains = Grains(size);
    if (grains >= spare.size()) {
        spare.resize(grains + 1);
    }
    spare[grains].push_back(frame);
}

void Routine::promise_type::unhandled_exception() {
    // A throwing routine is a programming error; nothing up the stack could recover it.
    std::terminate();
}

Routine::Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

Routine::Handle Routine::Release() {
    return std::exchange(m_handle, {});
}

void WaitForSeconds::await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().Wait = {RoutineWait::Kind::Seconds, m_seconds, 0};
}

void WaitForFrames::await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().Wait = {RoutineWait::Kind::Frames, 0, m_frames};
}

void WaitForEndOfFrame::await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().Wait = {RoutineWait::Kind::EndOfFrame, 0, 0};
}

}  // namespace Zandrel
