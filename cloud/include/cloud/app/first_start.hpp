#pragma once
// On the first start (no account yet): the administrator account with a
// random password and its company with the built-in records.
#include <optional>
#include <string>

#include "cloud/services.hpp"

namespace cloud::app {

struct AdminCredentials {
    std::string username;
    std::string password;
};

// The new administrator's credentials, or nothing when accounts exist.
std::optional<AdminCredentials> prepare_first_start(Services& services);

}  // namespace cloud::app
