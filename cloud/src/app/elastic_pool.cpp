/*
 * Implements ElasticPool. enqueue appends a task and then either wakes a waiting worker or, when
 * waiting tasks outnumber idle threads and the ceiling allows, starts a detached thread. A worker
 * counts as idle while it waits and ends after lingering with nothing to do, or on shutdown once
 * the queue is empty. shutdown waits until every thread has counted itself out.
 */
#include "elastic_pool.hpp"

#include <thread>

namespace cloud::app {

void ElasticPool::enqueue(std::function<void()> task) {
    std::unique_lock lock{mutex_};
    tasks_.push_back(std::move(task));
    // For example, with 2 idle threads, a second queued task only wakes one of them, while a third
    // starts a new thread; at the ceiling the task waits in the queue.
    if (tasks_.size() <= idle_ || threads_ >= max_threads_) {
        wake_.notify_one();
        return;
    }
    // Counted before the thread starts, so a concurrent enqueue sees it against the ceiling.
    ++threads_;
    lock.unlock();
    // Detached: shutdown waits for threads_ to reach zero instead of joining.
    std::thread{[this] { work(); }}.detach();
}

void ElasticPool::shutdown() {
    std::unique_lock lock{mutex_};
    stopping_ = true;
    wake_.notify_all();
    ended_.wait(lock, [this] { return threads_ == 0; });
}

void ElasticPool::work() {
    std::unique_lock lock{mutex_};
    for (;;) {
        ++idle_;
        const bool woken = wake_.wait_for(lock, linger_, [this] { return stopping_ || !tasks_.empty(); });
        --idle_;
        // A task found after a timeout, or during shutdown, is still run, so shutdown drains the
        // queue before the workers end.
        if (tasks_.empty() && (stopping_ || !woken)) break;
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
    --threads_;
    ended_.notify_all();
}

}  // namespace cloud::app
