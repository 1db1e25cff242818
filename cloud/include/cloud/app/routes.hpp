#pragma once
// The HTTP side of the two listeners.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <httplib.h>

#include "cloud/gateway/gateway.hpp"
#include "cloud/storage/uploads.hpp"

namespace cloud::app {

// What one listener answers to: its Host values and the origins of the
// client's pages (lower case). Filled once the ports are bound, before the
// listener starts.
struct ServedAddresses {
    std::vector<std::string> hosts;
    std::vector<std::string> origins;
};

struct Rejection {
    int status;
    std::string code;
    std::string message;
};
using RejectionWriter = std::function<void(httplib::Response&, const Rejection&)>;

// Refuses, before the body is read, a request whose Host is not served,
// whose Origin is foreign, or whose body is over `body_limit`; answers
// preflights and allows the served origins.
void guard_requests(httplib::Server& server, const ServedAddresses& served, std::size_t body_limit, RejectionWriter reject);

// Rejections as the client library reads them (HTTP 200, success false), and
// as plain HTTP statuses for the file storage.
void answer_gateway_rejection(httplib::Response& response, const Rejection& rejection);
void answer_http_rejection(httplib::Response& response, const Rejection& rejection);

// POST /client, and with `web_root` the web client's files (unknown paths
// fall back to index.html).
void add_gateway_routes(httplib::Server& server, gateway::Gateway& gateway, const std::optional<std::filesystem::path>& web_root);

// POST / receives a signed upload; GET /<path> answers a stored file.
void add_storage_routes(httplib::Server& server, storage::Uploads& uploads);

// Answers `body` as it is: the answers travel over the loopback, where
// compressing them costs more than it saves.
void set_uncompressed(httplib::Response& response, std::string body, const std::string& content_type);

// Sends one of the web client's files with the content type of its extension.
bool send_file(httplib::Response& response, const std::filesystem::path& file);

// Sends a stored file as the storage rules serve its path.
bool send_stored_file(httplib::Response& response, const std::filesystem::path& file, std::string_view storage_path);

}  // namespace cloud::app
