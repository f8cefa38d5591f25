/*
 * Gives each coroutine frame one owner at a time and turns a co_await into a record of what to
 * wait for. Moves and Release leave a null handle behind, so the frame is not destroyed twice;
 * whoever calls Release must destroy it. The awaitables only write Wait into the promise, to be
 * read once the routine has suspended.
 */
#include "platform/engine/Routine.h"

#include <exception>
#include <utility>

#include "platform/engine/BlockPool.h"

namespace Zandrel {

void* Routine::promise_type::operator new(std::size_t size) {
    return BlockPool::Take(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    BlockPool::Give(frame, size);
}

void Routine::promise_type::unhandled_exception() {
    // A throwing routine is a programming error; nothing up the stack could recover it.
    std::terminate();
}

Routine::Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    // Without this test a self-move would destroy the frame it is meant to keep.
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
