#include "app/render/WorkerPool.h"

#include <algorithm>
#include <chrono>

namespace Zandrel {

namespace {

// About the gap between the jobs of one frame; far less than the time between frames.
constexpr std::chrono::microseconds WatchTime{300};

}  // namespace

WorkerPool::WorkerPool(int parts) {
    for (int part = 1; part < std::max(parts, 1); ++part) {
        m_threads.emplace_back([this, part] { Work(part); });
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

void WorkerPool::RunParts(void* context, Call call) {
    m_context = context;
    m_call = call;
    m_running.store(static_cast<int>(m_threads.size()));
    {
        // Under the lock, so a thread about to sleep sees the job or is woken for it.
        std::lock_guard lock(m_mutex);
        m_job.fetch_add(1);
    }
    m_started.notify_all();
    call(context, 0);
    std::unique_lock lock(m_mutex);
    m_finished.wait(lock, [this] { return m_running.load() == 0; });
}

bool WorkerPool::WaitForJob(uint64_t done) {
    const auto until = std::chrono::steady_clock::now() + WatchTime;
    while (m_job.load() == done && !m_stopping.load()) {
        if (std::chrono::steady_clock::now() > until) {
            std::unique_lock lock(m_mutex);
            m_started.wait(lock, [&] { return m_stopping.load() || m_job.load() != done; });
        }
    }
    return !m_stopping.load();
}

void WorkerPool::Work(int part) {
    uint64_t done = 0;
    while (WaitForJob(done)) {
        done = m_job.load();
        m_call(m_context, part);
        if (m_running.fetch_sub(1) == 1) {
            std::lock_guard lock(m_mutex);
            m_finished.notify_one();
        }
    }
}

}  // namespace Zandrel
