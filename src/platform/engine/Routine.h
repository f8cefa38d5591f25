#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>

namespace Zandrel {

// What a suspended routine waits for; written by the awaitables below, read by the scheduler.
struct RoutineWait {
    enum class Kind { Seconds, Frames, EndOfFrame };
    Kind WaitKind = Kind::Frames;
    double Seconds = 0;
    int Frames = 1;
};

// The return type of a game coroutine. It does nothing until Engine::StartRoutine (or
// Behaviour::StartCoroutine) takes it; the body then runs at once up to its first co_await.
// Only the waits below may be awaited.
class Routine {
public:
    struct promise_type {
        RoutineWait Wait;

        // Frames come from the block pool: the game starts routines every few frames.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine frame over to its new owner.
    Handle Release();

private:
    explicit Routine(Handle handle) : m_handle(handle) {}

    Handle m_handle;
};

// Names one started routine; stopping a finished or unknown one does nothing.
struct RoutineHandle {
    uint64_t Id = 0;
};

// Resumes in the routine phase of the first frame whose scaled time reaches now + seconds.
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : m_seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}

private:
    float m_seconds;
};

// Resumes in the routine phase `frames` frames later (at least one).
class WaitForFrames {
public:
    explicit WaitForFrames(int frames) : m_frames(frames) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}

private:
    int m_frames;
};

inline WaitForFrames WaitForNextFrame() {
    return WaitForFrames(1);
}

// Resumes in the end-of-frame phase of this frame; awaited in that phase, of the next one.
class WaitForEndOfFrame {
public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace Zandrel
