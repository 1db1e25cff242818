#include "cloud/gateway/access_tokens.hpp"

#include "cloud/crypto/digest.hpp"
#include "cloud/crypto/random.hpp"

namespace cloud::gateway {

std::string AccessTokens::issue(std::int64_t now_ms) {
    std::string token = "acc-" + crypto::random_hex(24);
    std::lock_guard lock{mutex_};
    drop_expired(now_ms);
    expiry_by_hash_[crypto::sha256_hex(token)] = now_ms + lifetime_ms_;
    return token;
}

bool AccessTokens::valid(const std::string& token, std::int64_t now_ms) {
    if (token.empty()) return false;
    const std::string hash = crypto::sha256_hex(token);
    std::lock_guard lock{mutex_};
    const auto found = expiry_by_hash_.find(hash);
    return found != expiry_by_hash_.end() && found->second > now_ms;
}

void AccessTokens::drop_expired(std::int64_t now_ms) {
    if (now_ms < next_sweep_ms_) return;
    std::erase_if(expiry_by_hash_, [&](const auto& entry) { return entry.second <= now_ms; });
    next_sweep_ms_ = now_ms + 60'000;
}

}  // namespace cloud::gateway
