#pragma once
// What domain code sees of a call: the connection of its transaction, the
// company and user it acts for, the caller's membership and the time. Never
// the request itself.
#include <cstdint>
#include <string>

#include "cloud/domain/membership.hpp"
#include "cloud/db/connection.hpp"

namespace cloud {

struct Scope {
    db::Connection& db;
    std::string company_id{};
    std::string user_id{};
    const Membership* membership = nullptr;  // set for member actions
    std::int64_t now_ms = 0;
};

}  // namespace cloud
