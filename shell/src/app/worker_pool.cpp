/*
 * A fixed set of jthreads takes tasks from one mutex-guarded queue in FIFO order, and push wakes
 * one worker. On destruction each thread is asked to stop, and the threads are joined as the
 * vector is destroyed. The stop-aware wait still returns true while tasks remain, so tasks already
 * queued are run before the workers return.
 */
#include "worker_pool.hpp"

namespace shell {

WorkerPool::WorkerPool(unsigned threads) {
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this](std::stop_token stop) { work(stop); });
}

WorkerPool::~WorkerPool() {
    for (auto& t : threads_) t.request_stop();
    ready_.notify_all();
}

void WorkerPool::push(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    ready_.notify_one();
}

void WorkerPool::work(std::stop_token stop) {
    while (true) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            // When a stop is requested, the wait returns the predicate's value at once: false ends
            // the worker, and true takes one more task.
            if (!ready_.wait(lock, stop, [this] { return !tasks_.empty(); })) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        // The task runs outside the lock, so other workers and push can continue meanwhile.
        task();
    }
}

}  // namespace shell
