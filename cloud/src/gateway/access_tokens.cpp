/*
 * Issues random access tokens and checks them later, keeping only each token's SHA-256 hash, with
 * its expiry in a map and in issue order in a queue. All of this state is guarded by mutex_, and
 * issuing first prunes expired hashes and makes room under capacity_.
 */
#include "cloud/gateway/access_tokens.hpp"

#include "cloud/crypto/digest.hpp"
#include "cloud/crypto/random.hpp"

namespace cloud::gateway {

std::string AccessTokens::issue(std::int64_t now_ms) {
    std::string token = "acc-" + crypto::random_hex(24);
    std::string hash = crypto::sha256_hex(token);
    std::lock_guard lock{mutex_};
    // Pruning before the insert leaves fewer than capacity_ hashes, so when capacity_ is positive
    // the store holds at most capacity_ after the push.
    drop_oldest(now_ms);
    expiry_by_hash_[hash] = now_ms + lifetime_ms_;
    hashes_by_age_.push_back(std::move(hash));
    return token;
}

bool AccessTokens::valid(const std::string& token, std::int64_t now_ms) {
    if (token.empty()) return false;
    const std::string hash = crypto::sha256_hex(token);
    std::lock_guard lock{mutex_};
    const auto found = expiry_by_hash_.find(hash);
    return found != expiry_by_hash_.end() && found->second > now_ms;
}

// Every token lives equally long, so the oldest is also the first to expire.
void AccessTokens::drop_oldest(std::int64_t now_ms) {
    while (!hashes_by_age_.empty() && (hashes_by_age_.size() >= capacity_ || expiry_by_hash_.at(hashes_by_age_.front()) <= now_ms)) {
        expiry_by_hash_.erase(hashes_by_age_.front());
        hashes_by_age_.pop_front();
    }
}

}  // namespace cloud::gateway
