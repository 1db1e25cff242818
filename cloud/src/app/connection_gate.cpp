/*
 * Counts admitted connections in total and per client address, under one mutex. admit either
 * refuses a connection, when the total or that client's count is at its limit, or counts it and
 * returns an Admission built from the gate and the client; release undoes one count.
 */
#include "cloud/app/connection_gate.hpp"

namespace cloud::app {

std::optional<ConnectionGate::Admission> ConnectionGate::admit(const std::string& client) {
    const std::lock_guard lock{mutex_};
    // operator[] inserts a zero count for a new client, which is erased again on refusal so
    // refused addresses do not pile up in the map.
    auto& mine = by_client_[client];
    if (total_ >= total_limit_ || mine >= per_client_limit_) {
        if (mine == 0) by_client_.erase(client);
        return std::nullopt;
    }
    ++total_;
    ++mine;
    return std::optional<Admission>{std::in_place, *this, client};
}

void ConnectionGate::release(const std::string& client) {
    const std::lock_guard lock{mutex_};
    --total_;
    const auto found = by_client_.find(client);
    // An entry is removed when its count reaches zero, so the map holds only clients with open
    // connections.
    if (--found->second == 0) by_client_.erase(found);
}

}  // namespace cloud::app
