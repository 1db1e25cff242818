#pragma once
// One blocking HTTP exchange, for worker threads. Each call has its own
// session and its own GMainContext, so it never touches the main loop.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "shell/http/cancellation.hpp"
#include "shell/http/expected.hpp"
#include "shell/http/request.hpp"

namespace shell::http {

struct ResponseHead {
    unsigned status = 0;
    std::string status_text;
    std::string url;  // after redirections
    Headers headers;
    std::optional<std::uint64_t> content_length;
};

struct BodySink {
    // Called once the headers are in; returning false leaves the body unread.
    std::function<bool(const ResponseHead&)> on_head;
    std::function<void(std::span<const std::uint8_t>)> on_chunk;
};

// Checks the request (method, url, header syntax) before anything is sent.
Expected<void> validate(const Request& request);

// Sends the request and streams the body into the sink; the head comes back
// once the body has been read (or left unread by on_head).
Expected<ResponseHead> transfer(const Request& request, const Cancellation& cancellation, const BodySink& sink);

}  // namespace shell::http
