#pragma once
// Access tokens of the gateway: handed to any client that signs its request
// with the client secret, held in memory only. After a restart the client
// library sees GATEWAY_INVALID_TOKEN and quietly authorises again.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace cloud::gateway {

class AccessTokens {
public:
    explicit AccessTokens(std::int64_t lifetime_ms) : lifetime_ms_(lifetime_ms) {}

    std::string issue(std::int64_t now_ms);
    bool valid(const std::string& token, std::int64_t now_ms);

private:
    void drop_expired(std::int64_t now_ms);

    std::int64_t lifetime_ms_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::int64_t> expiry_by_hash_;
    std::int64_t next_sweep_ms_ = 0;
};

}  // namespace cloud::gateway
