#pragma once
// A task queue that starts a thread whenever none is idle, up to a ceiling,
// and lets threads that stay idle end: the listener's connections each get a
// thread of their own, and a quiet server holds few.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

#include <httplib.h>

namespace cloud::app {

class ElasticPool : public httplib::TaskQueue {
public:
    explicit ElasticPool(std::size_t max_threads, std::chrono::seconds linger = std::chrono::seconds{30})
        : max_threads_(max_threads), linger_(linger) {}

    void enqueue(std::function<void()> task) override;
    void shutdown() override;

private:
    void work();

    std::size_t max_threads_;
    std::chrono::seconds linger_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable ended_;
    std::deque<std::function<void()>> tasks_;
    std::size_t threads_ = 0;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

}  // namespace cloud::app
