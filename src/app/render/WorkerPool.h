#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace Zandrel {

// Threads kept from one frame to the next, so that drawing a frame in pieces costs no thread
// starts: Run calls a job once for each piece, on the calling thread and the kept ones, each
// taking the next piece not yet taken (so a thread held up by the machine holds up only its
// piece), and returns when every piece is done. A thread that has done its pieces watches for
// the next job for a little while before it sleeps, since the jobs of a frame come close
// together and a sleeping thread can take long to be woken on a busy machine.
class WorkerPool {
public:
    // threads: how many run a job, the calling one among them (at least 1).
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Threads() const { return static_cast<int>(m_threads.size()) + 1; }

    // job(piece) for piece 0 .. pieces - 1.
    template <typename Job>
    void Run(int pieces, Job& job) {
        RunPieces(pieces, &job,
                  [](void* context, int piece) { (*static_cast<Job*>(context))(piece); });
    }

private:
    using Call = void (*)(void* context, int piece);

    void RunPieces(int pieces, void* context, Call call);
    // The next piece of that job, when it is still the job and has pieces left.
    bool Claim(uint64_t job, int& piece);
    void RunClaimed(uint64_t job);
    void Work();
    // Whether a job after the one seen came within the watching time, or the pool stops.
    bool WaitForJob(uint64_t seen);

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_started;
    std::condition_variable m_finished;
    // Counts the jobs given; changed under the lock, read without it while watching.
    std::atomic<uint64_t> m_job{0};
    std::atomic<bool> m_stopping{false};
    // Of the job, under the lock.
    void* m_context = nullptr;
    Call m_call = nullptr;
    int m_pieces = 0;
    int m_nextPiece = 0;
    int m_unfinished = 0;
};

}  // namespace Zandrel
