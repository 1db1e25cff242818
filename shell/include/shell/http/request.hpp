#pragma once
// What the page asks the native HTTP client to send.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace shell::http {

// Name and value, in order; a name may repeat.
using Header = std::pair<std::string, std::string>;
using Headers = std::vector<Header>;

struct Request {
    std::string method = "GET";
    std::string url{};  // http or https
    Headers headers{};
    std::optional<std::vector<std::uint8_t>> body{};
    // Time allowed for resolving and connecting; none means the system's.
    std::optional<std::chrono::milliseconds> connect_timeout{};
    // 0 returns a redirection as the response; none follows up to the
    // client's own limit.
    std::optional<std::uint32_t> max_redirections{};
};

}  // namespace shell::http
