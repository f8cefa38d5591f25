#include "app/render/WorkerPool.h"

#include <algorithm>
#include <chrono>

namespace Zandrel {

namespace {

// Longer than the gaps between the jobs of one frame and the work before a frame's first job,
// and still far less than the time between frames.
constexpr std::chrono::microseconds WatchTime{400};

// Tells the core that this thread is only watching, without giving the core away: a thread
// that gives it away on a busy machine may not get it back for milliseconds.
void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

}  // namespace

WorkerPool::WorkerPool(int threads) {
    for (int thread = 1; thread < std::max(threads, 1); ++thread) {
        m_threads.emplace_back([this] { Work(); });
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_started.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

void WorkerPool::RunPieces(int pieces, void* context, Call call) {
    uint64_t job = 0;
    {
        std::lock_guard lock(m_mutex);
        m_context = context;
        m_call = call;
        m_pieces = pieces;
        m_nextPiece = 0;
        m_unfinished = pieces;
        job = m_job.fetch_add(1) + 1;
    }
    m_started.notify_all();
    RunClaimed(job);
    std::unique_lock lock(m_mutex);
    m_finished.wait(lock, [this] { return m_unfinished == 0; });
}

bool WorkerPool::Claim(uint64_t job, int& piece) {
    std::lock_guard lock(m_mutex);
    if (m_job.load() != job || m_nextPiece >= m_pieces) {
        return false;
    }
    piece = m_nextPiece++;
    return true;
}

// The job's context stays as it is while one of its pieces is unfinished.
void WorkerPool::RunClaimed(uint64_t job) {
    for (int piece = 0; Claim(job, piece);) {
        m_call(m_context, piece);
        std::lock_guard lock(m_mutex);
        if (--m_unfinished == 0) {
            m_finished.notify_one();
        }
    }
}

bool WorkerPool::WaitForJob(uint64_t seen) {
    const auto until = std::chrono::steady_clock::now() + WatchTime;
    while (m_job.load() == seen && !m_stopping.load()) {
        Relax();
        if (std::chrono::steady_clock::now() > until) {
            std::unique_lock lock(m_mutex);
            m_started.wait(lock, [&] { return m_stopping.load() || m_job.load() != seen; });
        }
    }
    return !m_stopping.load();
}

void WorkerPool::Work() {
    for (uint64_t seen = 0; WaitForJob(seen);) {
        seen = m_job.load();
        RunClaimed(seen);
    }
}

}  // namespace Zandrel
