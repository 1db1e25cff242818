/*
 * Routes of the gateway server. POST /client hands the body and the signing and token headers to
 * Gateway::handle and answers its JSON. Rejections from the request guard, and any exception
 * escaping a handler, are answered as gateway errors with status 200. With a web root, GET
 * requests serve files below it, falling back to index.html.
 */
#include <malloc.h>

#include "cloud/app/routes.hpp"
#include "cloud/storage/safe_path.hpp"

namespace cloud::app {
namespace {

// 1 MiB; bodies above it trigger malloc_trim after the answer.
constexpr std::size_t large_body_bytes = 1024 * 1024;

void serve_web_client(const httplib::Request& request, httplib::Response& response, const std::filesystem::path& root) {
    // When resolve_below yields no path, the path is not a regular file or sending fails,
    // index.html is sent instead; only if that also fails is the answer 404.
    const auto file = storage::resolve_below(root, request.path);
    if (file && std::filesystem::is_regular_file(*file) && send_file(response, *file)) return;
    if (!send_file(response, root / "index.html")) response.status = 404;
}

}  // namespace

void answer_gateway_rejection(httplib::Response& response, const Rejection& rejection) {
    // The HTTP status stays 200 and the rejection's code and message travel in the JSON body; the
    // rejection's own status is not used here.
    response.status = 200;
    set_uncompressed(response, gateway::gateway_error(rejection.code, rejection.message).dump(), "application/json");
}

void add_gateway_routes(httplib::Server& server, gateway::Gateway& gateway, const std::optional<std::filesystem::path>& web_root) {
    server.Post("/client", [&gateway](const httplib::Request& request, httplib::Response& response) {
        // The client's address is passed along with the three headers.
        const gateway::RequestHeaders headers{request.get_header_value("x-serverless-sign"), request.get_header_value("x-basement-token"),
                                              request.get_header_value("token"), request.remote_addr};
        set_uncompressed(response, gateway.handle(request.body, headers).dump(), "application/json");
        // A large body leaves freed pages in the allocator; hand them back.
        if (request.body.size() > large_body_bytes) malloc_trim(0);
    });
    // An unexpected failure still answers as the client library expects.
    server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        response.status = 200;
        set_uncompressed(response, gateway::gateway_error("SYS_ERR", "系统异常，请稍后重试").dump(), "application/json");
    });
    if (!web_root) return;
    // The root is copied into the handler, so it does not depend on the optional passed in.
    server.Get(R"(/.*)", [root = *web_root](const httplib::Request& request, httplib::Response& response) {
        serve_web_client(request, response, root);
    });
}

}  // namespace cloud::app
