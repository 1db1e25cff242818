#pragma once
// A small HTTP or HTTPS server on the loopback for the duration of one test.
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace shell::testing {

class LocalServer {
public:
    explicit LocalServer(const std::function<void(httplib::Server&)>& routes)
        : LocalServer(std::make_unique<httplib::Server>(), "http", routes) {}
    // Serves HTTPS with the given PEM certificate and key.
    LocalServer(const std::filesystem::path& certificate, const std::filesystem::path& key,
                const std::function<void(httplib::Server&)>& routes)
        : LocalServer(std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str()), "https", routes) {}
    ~LocalServer() {
        // stop() only reaches a server whose accept loop has started.
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server_->stop();
        thread_.join();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    std::string url(const std::string& path, const std::string& host = "127.0.0.1") const {
        return scheme_ + "://" + host + ":" + std::to_string(port_) + path;
    }

private:
    LocalServer(std::unique_ptr<httplib::Server> server, std::string scheme, const std::function<void(httplib::Server&)>& routes)
        : server_(std::move(server)), scheme_(std::move(scheme)) {
        routes(*server_);
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
    }

    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    int port_ = 0;
    std::thread thread_;
};

// Holds a server handler until the test lets it go.
class Gate {
public:
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

}  // namespace shell::testing
