/*
 * Installs request checks on a server. A pre-routing handler refuses requests with an unlisted
 * Host, an unlisted Origin (except null-origin GETs), any Transfer-Encoding, or a Content-Length
 * over the limit. The caller's writer forms each refusal, and the connection then closes.
 * Preflight OPTIONS get 204, and after routing only listed origins are echoed back. served is held
 * by reference and read on every request, so it must outlive the server.
 */
#include <algorithm>
#include <cctype>
#include <charconv>

#include "cloud/app/guarded_server.hpp"
#include "cloud/app/routes.hpp"

namespace cloud::app {
namespace {

std::string lower(std::string text) {
    // The unsigned char cast keeps tolower defined for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool listed(const std::vector<std::string>& list, const std::string& value) {
    // Only the value is lowered, so entries in the list match only if already lowercase;
    // "LocalHost:8080" matches "localhost:8080".
    return std::find(list.begin(), list.end(), lower(value)) != list.end();
}

bool length_within(const std::string& text, std::size_t limit) {
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    // An empty or absent length passes; "12abc", a negative sign or an overflowing number fails,
    // as does any length over the limit.
    return text.empty() || (error == std::errc{} && end == text.data() + text.size() && length <= limit);
}

// The sandboxed print frame has no origin of its own ("null") and loads its
// script and styles with plain reads; what they read is no one's data.
bool opaque_read(const httplib::Request& request) { return request.method == "GET" && request.get_header_value("Origin") == "null"; }

// A page on another origin, or one that rebinds a name of its own to this
// address, is answered before anything of its request is read.
std::optional<Rejection> rejection_of(const httplib::Request& request, const ServedAddresses& served, std::size_t body_limit) {
    // A request without a Host header reads as an empty string, which is never listed, and is
    // refused.
    if (!listed(served.hosts, request.get_header_value("Host"))) return Rejection{403, "INVALID_HOST", "请求的主机名不被允许"};
    if (request.has_header("Origin") && !listed(served.origins, request.get_header_value("Origin")) && !opaque_read(request)) {
        return Rejection{403, "INVALID_ORIGIN", "请求来源不被允许"};
    }
    // A chunked body has no length to check before reading, so any Transfer-Encoding is refused
    // with 411.
    if (request.has_header("Transfer-Encoding")) return Rejection{411, "INVALID_REQUEST", "请求须注明内容长度"};
    if (!length_within(request.get_header_value("Content-Length"), body_limit)) return Rejection{413, "REQUEST_TOO_LARGE", "请求内容过大"};
    return std::nullopt;
}

}  // namespace

void guard_requests(httplib::Server& server, const ServedAddresses& served, std::size_t body_limit, RejectionWriter reject) {
    // The library enforces the same limit on the body it reads.
    server.set_payload_max_length(body_limit);
    server.set_pre_routing_handler([&served, body_limit, reject](const httplib::Request& request, httplib::Response& response) {
        const auto rejection = rejection_of(request, served, body_limit);
        if (!rejection) return httplib::Server::HandlerResponse::Unhandled;
        reject(response, *rejection);
        // The body was never read, so the connection is closed after this answer.
        close_after_answer(response);
        return httplib::Server::HandlerResponse::Handled;
    });
    // Preflights pass through the pre-routing checks first, so only listed hosts and origins reach
    // this answer.
    server.Options(R"(.*)", [](const httplib::Request& request, httplib::Response& response) {
        response.status = 204;
        response.set_header("Access-Control-Allow-Methods", "POST, GET, OPTIONS");
        response.set_header("Access-Control-Allow-Headers", request.get_header_value("Access-Control-Request-Headers"));
        response.set_header("Access-Control-Max-Age", "600");
    });
    server.set_post_routing_handler([&served](const httplib::Request& request, httplib::Response& response) {
        // Unlisted origins, including the opaque "null" reads, get no Allow-Origin header, so a
        // browser will not hand the answer to their script.
        if (listed(served.origins, request.get_header_value("Origin")))
            response.set_header("Access-Control-Allow-Origin", request.get_header_value("Origin"));
        response.set_header("Vary", "Origin");
    });
}

}  // namespace cloud::app
