#pragma once
// Counts open connections, in total and per client address, and admits a new
// one only below both limits.
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace cloud::app {

class ConnectionGate {
public:
    ConnectionGate(std::size_t total, std::size_t per_client) : total_limit_(total), per_client_limit_(per_client) {}

    // Holds one admitted connection for as long as it lives.
    class Admission {
    public:
        Admission(ConnectionGate& gate, std::string client) : gate_(&gate), client_(std::move(client)) {}
        Admission(Admission&& other) noexcept : gate_(std::exchange(other.gate_, nullptr)), client_(std::move(other.client_)) {}
        Admission(const Admission&) = delete;
        Admission& operator=(const Admission&) = delete;
        Admission& operator=(Admission&&) = delete;
        ~Admission() {
            if (gate_) gate_->release(client_);
        }

    private:
        ConnectionGate* gate_;
        std::string client_;
    };

    std::optional<Admission> admit(const std::string& client);

private:
    void release(const std::string& client);

    std::size_t total_limit_;
    std::size_t per_client_limit_;
    std::mutex mutex_;
    std::size_t total_ = 0;
    std::unordered_map<std::string, std::size_t> by_client_;
};

}  // namespace cloud::app
