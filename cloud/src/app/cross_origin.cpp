/*
 * Answers every OPTIONS preflight with 204 and, after routing, sets Access-Control-Allow-Origin to
 * the request's Origin, or to "*" when it has none, so any origin is allowed.
 */
#include "cloud/app/routes.hpp"

namespace cloud::app {
namespace {

std::string allowed_origin(const httplib::Request& request) {
    const auto origin = request.get_header_value("Origin");
    // An absent Origin header reads as an empty string and becomes "*".
    return origin.empty() ? "*" : origin;
}

}  // namespace

void allow_cross_origin(httplib::Server& server) {
    server.Options(R"(.*)", [](const httplib::Request& request, httplib::Response& response) {
        response.status = 204;
        response.set_header("Access-Control-Allow-Methods", "POST, GET, OPTIONS");
        // Whatever request headers the preflight asks for are allowed back unchanged.
        response.set_header("Access-Control-Allow-Headers", request.get_header_value("Access-Control-Request-Headers"));
        response.set_header("Access-Control-Max-Age", "600");
    });
    server.set_post_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        response.set_header("Access-Control-Allow-Origin", allowed_origin(request));
        response.set_header("Vary", "Origin");
    });
}

}  // namespace cloud::app
