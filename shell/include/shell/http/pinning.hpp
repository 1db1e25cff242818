#pragma once
// Certificates trusted for one host each beyond the system's, the same ones
// the web view trusts: a peer that fails the usual checks is still accepted
// when it is the named host and presents exactly the pinned certificate.
// Pinned once at start, before any transfer.
#include <string>
#include <string_view>

#include "shell/http/expected.hpp"

namespace shell::http {

Expected<void> pin_certificate(std::string host, std::string_view pem);

}  // namespace shell::http
