#pragma once
// POST /client: checks space, time and signature, then runs one of the five
// methods of the client library's protocol. Protocol errors are answered as
// {success:false, error:{code, message}}, always with HTTP 200. A function's
// arguments carry the caller's address as `clientIP`, set here over
// anything sent.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/clock.hpp"
#include "cloud/functions/functions.hpp"
#include "cloud/gateway/access_tokens.hpp"
#include "cloud/gateway/envelope.hpp"
#include "cloud/storage/uploads.hpp"

namespace cloud::gateway {

struct GatewaySettings {
    std::string space_id;
    std::string client_secret;
    std::int64_t timestamp_window_ms = 10 * 60 * 1000;
};

struct RequestHeaders {
    std::string signature;       // x-serverless-sign
    std::string basement_token;  // x-basement-token
    std::string session_token;   // token
    std::string client_address;  // the peer, as the listener saw it
};

class Gateway {
public:
    Gateway(GatewaySettings settings, AccessTokens& tokens, const functions::Functions& functions, storage::Uploads& uploads, Clock clock);

    nlohmann::json handle(std::string_view body, const RequestHeaders& headers);

private:
    nlohmann::json dispatch(const nlohmann::json& request, const RequestHeaders& headers);
    nlohmann::json invoke(const nlohmann::json& params, const std::string& client_address);

    GatewaySettings settings_;
    AccessTokens& tokens_;
    const functions::Functions& functions_;
    storage::Uploads& uploads_;
    Clock clock_;
};

}  // namespace cloud::gateway
