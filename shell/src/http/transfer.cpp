/*
 * Performs one blocking HTTP exchange with libsoup and streams the response to a caller's sink.
 * transfer validates the request, builds a fresh session with content decoding removed, makes the
 * message through make_message and sends it under a TransferControl whose cancellable is shared by
 * the send and every body read. The response head is taken from the message and offered to
 * sink.on_head; if that returns false the head is returned and the body is never read. Otherwise
 * read_body passes the body in chunks to sink.on_chunk until end of stream, and every failure goes
 * through control.explain so a cancellation reports its cause.
 */
#include "shell/http/transfer.hpp"

#include <libsoup/soup.h>

#include <array>
#include <string_view>

#include "glib_ptr.hpp"
#include "pinning.hpp"
#include "transfer_control.hpp"

namespace shell::http {
namespace {

using detail::ErrorPtr;
using detail::ObjectPtr;

// 64 KiB, 65536 bytes, held on the stack of read_body and reused for every read.
constexpr std::size_t chunk_size = 64 * 1024;

ObjectPtr<SoupMessage> make_message(const Request& request) {
    // soup_message_new returns null when the URL cannot be parsed; transfer turns that into an
    // "invalid url" error.
    ObjectPtr<SoupMessage> message(soup_message_new(request.method.c_str(), request.url.c_str()));
    if (!message) return message;
    detail::accept_pinned_certificates(message.get());
    if (request.body) {
        // g_bytes_new copies the body, so the message no longer depends on the request's storage.
        // The null content type means any Content-Type comes only from request.headers.
        detail::BytesPtr bytes(g_bytes_new(request.body->data(), request.body->size()));
        soup_message_set_request_body_from_bytes(message.get(), nullptr, bytes.get());
    }
    SoupMessageHeaders* headers = soup_message_get_request_headers(message.get());
    for (const auto& [name, value] : request.headers) {
        // libsoup frames the body itself; a second length would break the request.
        if (g_ascii_strcasecmp(name.c_str(), "Content-Length") == 0) continue;
        // Appending rather than replacing keeps repeated header names as separate lines.
        soup_message_headers_append(headers, name.c_str(), value.c_str());
    }
    return message;
}

// Repeated names stay separate entries, in the order the iterator yields them.
Headers read_headers(SoupMessageHeaders* headers) {
    Headers result;
    SoupMessageHeadersIter iter;
    soup_message_headers_iter_init(&iter, headers);
    const char* name = nullptr;
    const char* value = nullptr;
    while (soup_message_headers_iter_next(&iter, &name, &value)) result.emplace_back(name, value);
    return result;
}

ResponseHead read_head(SoupMessage* message) {
    SoupMessageHeaders* headers = soup_message_get_response_headers(message);
    const char* reason = soup_message_get_reason_phrase(message);
    detail::TextPtr url(g_uri_to_string(soup_message_get_uri(message)));
    // A missing reason phrase becomes an empty string; the URL is read after sending, so it
    // reflects any redirection followed.
    ResponseHead head{soup_message_get_status(message), reason ? reason : "", url.get(), read_headers(headers), std::nullopt};
    // Only Content-Length framing gives a length; a chunked response or one ending at connection
    // close leaves content_length empty.
    if (soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH) {
        head.content_length = static_cast<std::uint64_t>(soup_message_headers_get_content_length(headers));
    }
    return head;
}

Expected<void> read_body(GInputStream* stream, const detail::TransferControl& control, const BodySink& sink) {
    std::array<std::uint8_t, chunk_size> buffer;
    for (;;) {
        GError* raw_error = nullptr;
        // Returns -1 on error, 0 at end of stream, otherwise the number of bytes read.
        gssize count = g_input_stream_read(stream, buffer.data(), buffer.size(), control.cancellable(), &raw_error);
        ErrorPtr error(raw_error);
        if (count < 0) return control.explain(error.get());
        if (count == 0) return {};
        // The span covers the reused buffer, so a sink that keeps data must copy it before
        // returning.
        if (sink.on_chunk) sink.on_chunk(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(count)));
    }
}

}  // namespace

Expected<ResponseHead> transfer(const Request& request, const Cancellation& cancellation, const BodySink& sink) {
    if (auto valid = validate(request); !valid) return valid.error();
    detail::PrivateContext context;
    ObjectPtr<SoupSession> session(soup_session_new());
    // Bodies pass as sent, so a Content-Length matches the bytes that arrive;
    // a page that wants compression asks for it in its own headers.
    soup_session_remove_feature_by_type(session.get(), SOUP_TYPE_CONTENT_DECODER);
    ObjectPtr<SoupMessage> message = make_message(request);
    if (!message) return Error{"invalid url: " + request.url};
    // Declared after message, so it is destroyed first and disconnects its handlers while the
    // message still exists.
    detail::TransferControl control(message.get(), cancellation, request.max_redirections, request.connect_timeout);

    GError* raw_error = nullptr;
    // Blocks until the response headers arrive, following redirections on the way.
    ObjectPtr<GInputStream> stream(soup_session_send(session.get(), message.get(), control.cancellable(), &raw_error));
    ErrorPtr error(raw_error);
    if (!stream) return control.explain(error.get());

    ResponseHead head = read_head(message.get());
    // On a false answer the stream is only unreferenced at scope end, without reading or closing.
    if (sink.on_head && !sink.on_head(head)) return head;
    if (auto body = read_body(stream.get(), control, sink); !body) return body.error();
    // Close errors are ignored; the head and body are already complete.
    g_input_stream_close(stream.get(), nullptr, nullptr);
    return head;
}

}  // namespace shell::http
