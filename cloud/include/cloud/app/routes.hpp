#pragma once
// The HTTP side of the two listeners.
#include <filesystem>
#include <optional>

#include <httplib.h>

#include "cloud/gateway/gateway.hpp"
#include "cloud/storage/uploads.hpp"

namespace cloud::app {

// Preflights answered for any path and the allowed origin on every answer:
// the web view's page has an origin of its own.
void allow_cross_origin(httplib::Server& server);

// POST /client, and with `web_root` the web client's files (unknown paths
// fall back to index.html).
void add_gateway_routes(httplib::Server& server, gateway::Gateway& gateway, const std::optional<std::filesystem::path>& web_root);

// POST / receives a signed upload; GET /<path> answers a stored file.
void add_storage_routes(httplib::Server& server, storage::Uploads& uploads);

// Sends a file with a content type taken from its extension.
bool send_file(httplib::Response& response, const std::filesystem::path& file);

}  // namespace cloud::app
