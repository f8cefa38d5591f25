#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace Zandrel {

// Threads kept from one frame to the next, so that drawing a frame in parts costs no thread
// starts: Run calls a job once for each part, part 0 on the calling thread and the others on
// the kept threads, and returns when every part is done. A thread that has done its part
// watches for the next job for a little while before it sleeps, since the jobs of a frame
// come close together and a sleeping thread can take long to be woken on a busy machine.
class WorkerPool {
public:
    // parts: how many parts a job is split into (at least 1); one thread fewer is kept.
    explicit WorkerPool(int parts);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Parts() const { return static_cast<int>(m_threads.size()) + 1; }

    // job(part) for part 0 .. Parts() - 1.
    template <typename Job>
    void Run(Job& job) {
        RunParts(&job, [](void* context, int part) { (*static_cast<Job*>(context))(part); });
    }

private:
    using Call = void (*)(void* context, int part);

    void RunParts(void* context, Call call);
    void Work(int part);
    // Whether the job after the one done came within the watching time, or the pool stops.
    bool WaitForJob(uint64_t done);

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_started;
    std::condition_variable m_finished;
    // Counts the jobs given, so a thread knows a new one from the one it did.
    std::atomic<uint64_t> m_job{0};
    std::atomic<int> m_running{0};
    std::atomic<bool> m_stopping{false};
    void* m_context = nullptr;
    Call m_call = nullptr;
};

}  // namespace Zandrel
