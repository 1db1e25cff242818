// The native HTTP client for pages (downloads that no browser origin rule
// may block). Arguments:
//   fetch {clientConfig: {method, url, headers: [[name, value], ...] or {name: value},
//          data: null | text | [bytes], connectTimeout (ms), maxRedirections}} -> rid
//   fetch_send {rid} -> {status, statusText, url, headers: [[name, value], ...], rid (of the body)}
//   fetch_read_body {rid} -> the body as raw bytes
//   fetch_cancel {rid}, fetch_cancel_body {rid} -> null
#include <chrono>

#include "shell/groups.hpp"
#include "shell/http/registry.hpp"
#include "simple_group.hpp"

namespace shell::groups {

namespace {

// Headers come as an object of name to value or as an array of [name, value] pairs. Non-string
// values or short pairs throw Json exceptions, which fetch turns into an invalid request error.
// Any other type gives no headers.
http::Headers headers_of(const Json& given) {
    http::Headers headers;
    if (given.is_object())
        for (const auto& [name, value] : given.items()) headers.emplace_back(name, value.get<std::string>());
    else if (given.is_array())
        for (const Json& pair : given) headers.emplace_back(pair.at(0).get<std::string>(), pair.at(1).get<std::string>());
    return headers;
}

// A string body is taken as its bytes and an array must hold byte numbers. Null or any other type
// means no body.
std::optional<std::vector<std::uint8_t>> body_of(const Json& data) {
    if (data.is_string()) {
        const auto& text = data.get_ref<const std::string&>();
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }
    if (data.is_array()) return data.get<std::vector<std::uint8_t>>();
    return std::nullopt;
}

// Only url is required; at() throws when it is missing. connectTimeout and maxRedirections apply
// only as unsigned integers, so negative or fractional values leave the request's defaults.
http::Request request_of(const Json& config) {
    http::Request request;
    request.method = config.value("method", std::string("GET"));
    request.url = config.at("url").get<std::string>();
    request.headers = headers_of(config.value("headers", Json()));
    request.body = body_of(config.value("data", Json()));
    if (auto timeout = config.find("connectTimeout"); timeout != config.end() && timeout->is_number_unsigned())
        request.connect_timeout = std::chrono::milliseconds(timeout->get<std::uint64_t>());
    if (auto limit = config.find("maxRedirections"); limit != config.end() && limit->is_number_unsigned())
        request.max_redirections = limit->get<std::uint32_t>();
    return request;
}

// A rid must be an unsigned integer; anything else reads as missing.
std::optional<http::ResourceId> rid_of(const CallPtr& call) {
    auto rid = call->args.find("rid");
    if (rid == call->args.end() || !rid->is_number_unsigned()) return std::nullopt;
    return rid->get<http::ResourceId>();
}

// Owns one registry shared by all its commands. fetch files a request and returns its rid,
// fetch_send performs it and returns the body's rid, and fetch_read_body takes the bytes.
class HttpGroup : public Group {
public:
    std::string_view name() const override { return "http"; }

    void init(App& app) override {
        const std::string prefix = "plugin:http|";
        app.add_command(prefix + "fetch", {Runs::main, [this](const CallPtr& call) { fetch(call); }});
        // send blocks until the whole body has been received, so sending and reading run on the
        // worker.
        app.add_command(prefix + "fetch_send", {Runs::worker, [this](const CallPtr& call) { send(call); }});
        app.add_command(prefix + "fetch_read_body", {Runs::worker, [this](const CallPtr& call) { read_body(call); }});
        // Both cancel names share one handler. The registry drops whatever the rid names, a
        // pending request or an unread body, and an unknown or missing rid still answers null.
        for (const char* cancel : {"fetch_cancel", "fetch_cancel_body"})
            app.add_command(prefix + cancel, {Runs::main, [this](const CallPtr& call) {
                                                  if (auto rid = rid_of(call)) registry_.cancel(*rid);
                                                  call->respond(Json(nullptr));
                                              }});
    }

private:
    void fetch(const CallPtr& call) {
        http::Request request;
        // request_of throws on a missing url or malformed fields, and the exception becomes an
        // error reply.
        try {
            request = request_of(call->args.value("clientConfig", Json::object()));
        } catch (const Json::exception& e) {
            return call->respond(Error{std::string("invalid request: ") + e.what()});
        }
        // The scope check runs before anything is filed, so a refused url never gets a rid.
        if (!scope::url_allowed(call->scope, request.url))
            return call->respond(Error{"url not allowed on the configured scope: " + request.url});
        auto rid = registry_.fetch(std::move(request));
        if (!rid) return call->respond(Error{rid.error().message});
        call->respond(Json(*rid));
    }

    void send(const CallPtr& call) {
        auto rid = rid_of(call);
        if (!rid) return call->respond(Error{"fetch_send needs a rid"});
        auto response = registry_.send(*rid);
        if (!response) return call->respond(Error{response.error().message});
        Json headers = Json::array();
        // Headers are returned as pairs, which keeps repeated names.
        for (const auto& [name, value] : response->headers) headers.push_back({name, value});
        call->respond(Json{{"status", response->status},
                           {"statusText", response->status_text},
                           {"url", response->url},
                           {"headers", headers},
                           {"rid", response->rid}});
    }

    void read_body(const CallPtr& call) {
        auto rid = rid_of(call);
        if (!rid) return call->respond(Error{"fetch_read_body needs a rid"});
        auto body = registry_.read_body(*rid);
        if (!body) return call->respond(Error{body.error().message});
        // The body goes back as raw bytes, not JSON, and the registry hands it over only once.
        call->respond(Bytes{std::string(body->begin(), body->end())});
    }

    http::Registry registry_;
};

}  // namespace

std::unique_ptr<Group> http() { return std::make_unique<HttpGroup>(); }

}  // namespace shell::groups
