/*
 * Sends print relay operations as JSON POSTs over HTTP. parse splits the configured URL into
 * origin, base path and host, and the HttpRelay constructor refuses plain http unless the host is
 * loopback. post opens a client per call, applies the configured timeout and bearer key, and posts
 * the body to base path plus operation. It returns the JSON answer on success, or a Refusal whose
 * code starts with the settings' code. http_relay is the only way out of this file.
 */
#include <httplib.h>

#include <stdexcept>

#include "cloud/printing/relay.hpp"

namespace cloud::printing {
namespace {

struct Address {
    std::string origin;  // scheme://host[:port]
    std::string base_path;
    std::string host;
    bool https = false;
};

// Throws std::invalid_argument when the scheme is missing or is not http or https. Trailing
// slashes are cut from the path, so a path of /api/ becomes /api and the post path never holds a
// double slash.
Address parse(const std::string& url) {
    const auto scheme_end = url.find("://");
    if (scheme_end == std::string::npos) throw std::invalid_argument("the print relay address has no scheme: " + url);
    const std::string scheme = url.substr(0, scheme_end);
    if (scheme != "http" && scheme != "https") throw std::invalid_argument("the print relay speaks http or https: " + url);
    const auto path_start = url.find('/', scheme_end + 3);
    Address address{url.substr(0, path_start), path_start == std::string::npos ? "" : url.substr(path_start)};
    while (!address.base_path.empty() && address.base_path.back() == '/') address.base_path.pop_back();
    std::string authority = address.origin.substr(scheme_end + 3);
    // A bracketed IPv6 host keeps its brackets, which is the form on_loopback compares against;
    // any other host is cut at the first colon to drop the port.
    address.host = authority.starts_with('[') ? authority.substr(0, authority.find(']') + 1) : authority.substr(0, authority.find(':'));
    address.https = scheme == "https";
    return address;
}

bool on_loopback(const std::string& host) { return host == "localhost" || host == "[::1]" || host.starts_with("127."); }

class HttpRelay : public Relay {
public:
    explicit HttpRelay(RelaySettings settings) : settings_{std::move(settings)} {
        // An empty URL leaves the relay unconfigured instead of throwing, and post then answers
        // with the _UNCONFIGURED refusal.
        if (settings_.url.empty()) return;
        address_ = parse(settings_.url);
        if (!address_.https && !on_loopback(address_.host)) {
            throw std::invalid_argument("the " + settings_.code + " address must be https off this machine: " + settings_.url);
        }
    }

    Result<nlohmann::json> post(std::string_view operation, const nlohmann::json& body) override {
        if (settings_.url.empty()) return Refusal{settings_.code + "_UNCONFIGURED", settings_.service + "未配置"};
        httplib::Client client{address_.origin};
        // The timeout is split into whole seconds plus leftover microseconds, so 2.5 s gives 2 and
        // 500000, and the same pair is used for connect, read and write.
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(settings_.timeout);
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(settings_.timeout - seconds);
        client.set_connection_timeout(seconds.count(), micros.count());
        client.set_read_timeout(seconds.count(), micros.count());
        client.set_write_timeout(seconds.count(), micros.count());
        client.set_bearer_token_auth(settings_.key);
        const auto response = client.Post(address_.base_path + "/" + std::string{operation}, body.dump(), "application/json");
        // No response at all, such as a failed connection or a timeout, reads as unreachable.
        if (!response) return unreachable();
        const auto answer = nlohmann::json::parse(response->body, nullptr, false);
        // Only a 2xx status with a body that parses as JSON counts as success; a 2xx with an
        // unparseable body falls through to unreachable.
        if (response->status / 100 == 2 && !answer.is_discarded()) return answer;
        // A failed call is reported with the relay's own message only when the body is an object
        // with a string message.
        if (answer.is_object() && answer.contains("message") && answer["message"].is_string()) {
            return Refusal{settings_.code + "_FAILED", answer["message"].get<std::string>()};
        }
        return unreachable();
    }

private:
    Refusal unreachable() const { return {settings_.code + "_UNREACHABLE", settings_.service + "连接失败"}; }

    RelaySettings settings_;
    Address address_{};
};

}  // namespace

std::unique_ptr<Relay> http_relay(RelaySettings settings) { return std::make_unique<HttpRelay>(std::move(settings)); }

}  // namespace cloud::printing
