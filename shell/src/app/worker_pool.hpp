// A fixed pool of worker threads for blocking commands.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace shell {

struct WorkerPool {
    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    void push(std::function<void()> task);

private:
    void work(std::stop_token stop);
    std::mutex mutex_;
    std::condition_variable_any ready_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::jthread> threads_;
};

}  // namespace shell
