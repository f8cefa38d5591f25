#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

namespace Zandrel {

class Behaviour;
class GameObject;

// Keeps the started routines and resumes them in the engine's routine and end-of-frame phases,
// in the order they were started. Stopping only marks a routine; its frame is freed in
// EndFrame, so stopping the routine that is running (or all of them) from inside one is safe.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Room for that many routines at once, their entries made: for a level's load.
    void Reserve(size_t count);
    // Runs the body up to its first co_await before returning.
    RoutineHandle Start(GameObject* owner, Behaviour* behaviour, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(GameObject* owner);
    void StopAll(Behaviour* behaviour);
    bool IsRunning(RoutineHandle handle) const;
    // Routines started and not over.
    size_t Count() const;

    void BeginFrame();
    void ResumeDue();
    void ResumeEndOfFrame();
    void EndFrame();

private:
    struct Entry {
        Entry() = default;
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        ~Entry() {
            if (handle) {
                handle.destroy();
            }
        }

        uint64_t id = 0;
        Routine::Handle handle;
        GameObject* owner = nullptr;
        Behaviour* behaviour = nullptr;
        RoutineWait::Kind waitKind = RoutineWait::Kind::Frames;
        double resumeAt = 0;
        int resumeFrame = 0;
        bool over = false;
    };

    void Resume(Entry& entry);
    void Schedule(Entry& entry);
    bool IsDue(const Entry& entry) const;
    // The list owns the entries; a const search may still hand out a mutable one.
    Entry* Find(RoutineHandle handle) const;

    const Time& m_time;
    std::vector<std::unique_ptr<Entry>> m_entries;
    // Kept between frames so that starting and ending routines allocates nothing: the entries
    // that ended this frame, and those free for the next routines.
    std::vector<std::unique_ptr<Entry>> m_finished;
    std::vector<std::unique_ptr<Entry>> m_spare;
    uint64_t m_nextId = 1;
    // The latest frame begun; frame waits count from it.
    int m_frame = -1;
};

}  // namespace Zandrel
