/*
 * Serves the ipc scheme that carries the page's command calls. dispatch answers CORS preflights
 * first, then decodes the command key from the path and checks it against the ACL for the calling
 * window and origin. It turns a JSON body into arguments or keeps the body as raw bytes, and
 * builds a Call whose responder finishes the request. Handlers run in the scheme callback or
 * through app.spawn, depending on the command. The request holds a reference until the last copy
 * of the responder is gone.
 */
#include <libsoup/soup.h>

#include <memory>

#include "response.hpp"
#include "schemes.hpp"
#include "shell/app.hpp"
#include "shell/assets.hpp"

namespace shell::bridge {

namespace {

using RequestPtr = std::shared_ptr<WebKitURISchemeRequest>;

// Reads blocking, in 64 KiB chunks, until end of stream or an error, and returns whatever was read
// by then.
std::string read_body(WebKitURISchemeRequest* request) {
    GObjectPtr<GInputStream> stream(webkit_uri_scheme_request_get_http_body(request));
    std::string body;
    if (!stream) return body;
    char buffer[65536];
    gssize n;
    while ((n = g_input_stream_read(stream.get(), buffer, sizeof buffer, nullptr, nullptr)) > 0)
        body.append(buffer, static_cast<std::size_t>(n));
    return body;
}

std::map<std::string, std::string> request_headers(SoupMessageHeaders* headers) {
    std::map<std::string, std::string> fields;
    if (!headers) return fields;
    soup_message_headers_foreach(
        headers,
        [](const char* name, const char* value, gpointer data) {
            // Names are lowercased, so the later lookups of "origin" and "content-type" match any
            // case. A repeated header keeps its last value.
            GCharPtr lower(g_ascii_strdown(name, -1));
            (*static_cast<std::map<std::string, std::string>*>(data))[lower.get()] = value;
        },
        &fields);
    return fields;
}

Headers cors_headers(const std::string& origin) {
    // A request without an Origin is answered with the literal origin "null".
    return {{"Access-Control-Allow-Origin", origin.empty() ? "null" : origin}, {"Vary", "Origin"}};
}

void answer(WebKitURISchemeRequest* request, const Headers& cors, Outcome outcome) {
    // JSON is dumped with invalid UTF-8 replaced, so a stray byte in a result cannot throw here.
    if (auto* json = std::get_if<Json>(&outcome))
        finish(request, 200, "application/json", json->dump(-1, ' ', false, Json::error_handler_t::replace), cors);
    else if (auto* bytes = std::get_if<Bytes>(&outcome))
        finish(request, 200, "application/octet-stream", std::move(bytes->data), cors);
    else
        finish(request, 400, "text/plain; charset=utf-8", std::get<Error>(outcome).text, cors);
}

// A preflight allows POST and echoes the requested headers, defaulting to Content-Type. Browsers
// may cache the answer for 600 seconds.
void answer_preflight(WebKitURISchemeRequest* request, const std::map<std::string, std::string>& headers, Headers cors) {
    auto asked = headers.find("access-control-request-headers");
    cors.emplace_back("Access-Control-Allow-Methods", "POST");
    cors.emplace_back("Access-Control-Allow-Headers", asked == headers.end() ? "Content-Type" : asked->second);
    cors.emplace_back("Access-Control-Max-Age", "600");
    finish(request, 204, "text/plain", "", cors);
}

// Arguments of the wrong type surface as JSON exceptions; they fail the
// call, never the process.
void run_handler(const Command::Handler& handler, const CallPtr& call) {
    try {
        handler(call);
    } catch (const std::exception& e) {
        call->respond(Error{"invalid arguments for " + call->key + ": " + e.what()});
    }
}

void dispatch(App& app, WebKitURISchemeRequest* request) {
    auto headers = request_headers(webkit_uri_scheme_request_get_http_headers(request));
    // Checked with contains first because operator[] would insert an empty entry.
    const std::string origin = headers.contains("origin") ? headers["origin"] : std::string();
    const Headers cors = cors_headers(origin);
    // Preflights are answered before any ACL check, since they carry no call.
    if (g_strcmp0(webkit_uri_scheme_request_get_http_method(request), "OPTIONS") == 0) return answer_preflight(request, headers, cors);

    const char* raw_path = webkit_uri_scheme_request_get_path(request);
    std::string_view path = raw_path ? raw_path : "";
    // For example, "/plugin:fs%7Cwrite_file" becomes the key "plugin:fs|write_file".
    if (path.starts_with('/')) path.remove_prefix(1);
    const std::string key = assets::percent_decode(path);
    Window* window = app.window_for(webkit_uri_scheme_request_get_web_view(request));
    const acl::Caller caller{window ? std::string_view(window->label()) : std::string_view(), origin == app_origin, origin};
    // A request from a view with no Window gets no scope and is refused.
    auto scope = window ? acl::check(app.context().grants, key, caller) : std::nullopt;
    if (!scope) return finish(request, 403, "text/plain; charset=utf-8", acl::refusal(key), cors);

    const Command* command = app.command(key);
    // A command that the ACL allows but this shell does not provide gets a 400 with this text, not
    // a 403.
    if (!command) return answer(request, cors, Error{key + " is not supported by this shell"});

    std::string body = read_body(request);
    Json args = Json::object();
    // operator[] yields an empty type when none was sent, so such a body stays as raw bytes.
    const bool json_body = headers["content-type"].starts_with("application/json");
    // An empty JSON body leaves args as an empty object.
    if (json_body && !body.empty()) {
        // Parsed without exceptions: bad JSON yields a discarded value instead of throwing.
        args = Json::parse(body, nullptr, false);
        if (args.is_discarded()) return answer(request, cors, Error{"invalid JSON arguments for " + key});
        // Cleared once parsed, so handlers see the arguments only in args.
        body.clear();
    }
    // The extra reference keeps the request alive while a handler answers later.
    RequestPtr kept(static_cast<WebKitURISchemeRequest*>(g_object_ref(request)), g_object_unref);
    // window is non-null here because a scope exists only when a window was found.
    auto call = std::make_shared<Call>(app, key, window->label(), std::move(args), std::move(body), std::move(headers), std::move(*scope),
                                       [kept, cors](Outcome outcome) { answer(kept.get(), cors, std::move(outcome)); });
    // Main-loop commands run synchronously inside this scheme callback; others are handed to
    // app.spawn with their own copy of the handler.
    if (command->runs == Runs::main)
        run_handler(command->handler, call);
    else
        app.spawn([handler = command->handler, call] { run_handler(handler, call); });
}

}  // namespace

void register_ipc_scheme(App& app) {
    WebKitWebContext* context = app.web_context();
    webkit_web_context_register_uri_scheme(
        context, "ipc", [](WebKitURISchemeRequest* request, gpointer data) { dispatch(*static_cast<App*>(data), request); }, &app, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, "ipc");
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "ipc");
}

}  // namespace shell::bridge
