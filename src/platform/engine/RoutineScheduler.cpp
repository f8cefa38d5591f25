#include "platform/engine/RoutineScheduler.h"

#include <algorithm>
#include <utility>

namespace Zandrel {

namespace {

// Frame deltas arrive as floats, so 5 x 0.1f is a hair off 0.5.
constexpr double kTimeEpsilon = 1e-6;
// More routines than a busy level runs at once (its fades and timed actions): made up front,
// so that starting one allocates nothing while a level plays.
constexpr size_t kSpareEntries = 128;

}  // namespace

RoutineScheduler::RoutineScheduler(const Time& time) : m_time(time) {
    m_entries.reserve(kSpareEntries);
    m_finished.reserve(kSpareEntries);
    m_spare.reserve(kSpareEntries);
    for (size_t i = 0; i < kSpareEntries; ++i) {
        m_spare.push_back(std::make_unique<Entry>());
    }
}

RoutineScheduler::~RoutineScheduler() {
    // Frames are destroyed outside the list, in case a local's destructor talks back to us.
    std::vector<std::unique_ptr<Entry>> entries = std::move(m_entries);
    entries.clear();
}

void RoutineScheduler::Reserve(size_t count) {
    m_entries.reserve(count);
    m_finished.reserve(count);
    m_spare.reserve(count);
    while (m_entries.size() + m_spare.size() < count) {
        m_spare.push_back(std::make_unique<Entry>());
    }
}

RoutineHandle RoutineScheduler::Start(GameObject* owner, Behaviour* behaviour, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    std::unique_ptr<Entry> entry;
    if (m_spare.empty()) {
        entry = std::make_unique<Entry>();
    } else {
        entry = std::move(m_spare.back());
        m_spare.pop_back();
    }
    Entry& started = *entry;
    started.id = m_nextId++;
    started.handle = handle;
    started.owner = owner;
    started.behaviour = behaviour;
    started.waitKind = RoutineWait::Kind::Frames;
    started.resumeAt = 0;
    started.resumeFrame = 0;
    started.over = false;
    m_entries.push_back(std::move(entry));
    Resume(started);
    return {started.id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Entry* entry = Find(handle)) {
        entry->over = true;
    }
}

void RoutineScheduler::StopAll(GameObject* owner) {
    for (auto& entry : m_entries) {
        if (entry->owner == owner) {
            entry->over = true;
        }
    }
}

void RoutineScheduler::StopAll(Behaviour* behaviour) {
    for (auto& entry : m_entries) {
        if (entry->behaviour == behaviour) {
            entry->over = true;
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* entry = Find(handle);
    return entry != nullptr && !entry->over;
}

void RoutineScheduler::BeginFrame() {
    ++m_frame;
}

void RoutineScheduler::ResumeDue() {
    // One pass over the routines there at the start: one started or rescheduled during the
    // pass waits for the next frame's phase.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *m_entries[i];
        if (!entry.over && IsDue(entry)) {
            Resume(entry);
        }
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    // One pass, as above: a routine that waits for the end of frame during this phase
    // (started or resumed here) is resumed in the next frame's.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *m_entries[i];
        if (!entry.over && entry.waitKind == RoutineWait::Kind::EndOfFrame) {
            Resume(entry);
        }
    }
}

void RoutineScheduler::EndFrame() {
    size_t kept = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i]->over) {
            m_finished.push_back(std::move(m_entries[i]));
        } else if (kept++ != i) {
            m_entries[kept - 1] = std::move(m_entries[i]);
        }
    }
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(kept), m_entries.end());
    // Frames are destroyed outside the list, in case a local's destructor talks back to us.
    for (std::unique_ptr<Entry>& entry : m_finished) {
        entry->handle.destroy();
        entry->handle = {};
        m_spare.push_back(std::move(entry));
    }
    m_finished.clear();
}

void RoutineScheduler::Resume(Entry& entry) {
    entry.handle.resume();
    if (entry.handle.done()) {
        entry.over = true;
    } else {
        // Harmless when it stopped itself: a stopped routine is never resumed.
        Schedule(entry);
    }
}

void RoutineScheduler::Schedule(Entry& entry) {
    const RoutineWait& wait = entry.handle.promise().Wait;
    entry.waitKind = wait.WaitKind;
    switch (wait.WaitKind) {
        case RoutineWait::Kind::Seconds:
            entry.resumeAt = m_time.TotalTime + wait.Seconds;
            break;
        case RoutineWait::Kind::Frames:
            entry.resumeFrame = m_frame + std::max(wait.Frames, 1);
            break;
        case RoutineWait::Kind::EndOfFrame:
            // The next end-of-frame pass to begin takes it.
            break;
    }
}

bool RoutineScheduler::IsDue(const Entry& entry) const {
    switch (entry.waitKind) {
        case RoutineWait::Kind::Seconds:
            return m_time.TotalTime + kTimeEpsilon >= entry.resumeAt;
        case RoutineWait::Kind::Frames:
            return m_frame >= entry.resumeFrame;
        case RoutineWait::Kind::EndOfFrame:
            return false;
    }
    return false;
}

size_t RoutineScheduler::Count() const {
    return std::count_if(m_entries.begin(), m_entries.end(),
                         [](const auto& entry) { return !entry->over; });
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle handle) const {
    // Ids only grow and the list keeps start order, so it stays sorted by id.
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), handle.Id,
                               [](const auto& entry, uint64_t id) { return entry->id < id; });
    return it != m_entries.end() && (*it)->id == handle.Id ? it->get() : nullptr;
}

}  // namespace Zandrel
