#pragma once
// Access tokens of the gateway: handed to any client that signs its request
// with the client secret, held in memory only and bounded: past the capacity
// the oldest is forgotten. A forgotten or expired token answers
// GATEWAY_INVALID_TOKEN, on which the client library quietly authorises
// again (as it does after a restart).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace cloud::gateway {

class AccessTokens {
public:
    AccessTokens(std::int64_t lifetime_ms, std::size_t capacity) : lifetime_ms_(lifetime_ms), capacity_(capacity) {}

    std::string issue(std::int64_t now_ms);
    bool valid(const std::string& token, std::int64_t now_ms);

private:
    void drop_oldest(std::int64_t now_ms);

    std::int64_t lifetime_ms_;
    std::size_t capacity_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::int64_t> expiry_by_hash_;
    std::deque<std::string> hashes_by_age_;
};

}  // namespace cloud::gateway
