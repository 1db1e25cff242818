/*
 * Builds a WebKit scheme response from an in-memory body without copying it. The string moves to
 * the heap and is handed to a GBytes whose free function deletes it, and the GBytes is wrapped in
 * a memory input stream of known length. The status text comes from a small table, and
 * Content-Type is set both on the response and as an explicit header, alongside any extra headers.
 */
#include "response.hpp"

#include <libsoup/soup.h>

#include <memory>

#include "shell/gptr.hpp"

namespace shell::bridge {

namespace {

// Any status missing from the table gets the reason "Error".
const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 204: return "No Content";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        default: return "Error";
    }
}

}  // namespace

void finish(WebKitURISchemeRequest* request, int status, const std::string& mime, std::string body, const Headers& headers) {
    // Taken before the move, which empties body.
    const auto length = static_cast<gint64>(body.size());
    auto owned = std::make_unique<std::string>(std::move(body));
    GBytesPtr bytes(g_bytes_new_with_free_func(
        owned->data(), owned->size(), [](gpointer p) { std::unique_ptr<std::string>(static_cast<std::string*>(p)); }, owned.get()));
    // Released only after the GBytes holds the free function, so the string is deleted once, when
    // the last reference to the bytes is dropped.
    owned.release();
    GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes.get()));
    GObjectPtr<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(stream.get(), length));
    webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(status), reason(status));
    webkit_uri_scheme_response_set_content_type(response.get(), mime.c_str());
    // Without an explicit header fetch() reports no Content-Type at all.
    SoupMessageHeaders* fields = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(fields, "Content-Type", mime.c_str());
    for (const auto& [name, value] : headers) soup_message_headers_append(fields, name.c_str(), value.c_str());
    webkit_uri_scheme_response_set_http_headers(response.get(), fields);
    // Consumes the response. Each request must be finished exactly once.
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace shell::bridge
