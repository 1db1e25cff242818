/*
 * Checks and routes gateway calls. handle parses the body under tight limits, then rejects it for
 * a wrong space id, a timestamp outside the allowed window or a bad signature, in that order,
 * before dispatch runs. dispatch hands out access tokens without further checks. Every other
 * method needs a token that matches the header copy and is still valid, and a params text that
 * parses as an object. invoke runs a named cloud function with the caller's address added to its
 * arguments.
 */
#include "cloud/gateway/gateway.hpp"

#include <cmath>

#include "cloud/gateway/signature.hpp"
#include "cloud/json/bounded_reader.hpp"
#include "cloud/json_fields.hpp"

namespace cloud::gateway {
namespace {

constexpr std::string_view method_authorize = "serverless.auth.user.anonymousAuthorize";
constexpr std::string_view method_invoke = "serverless.function.runtime.invoke";
constexpr std::string_view method_sign_upload = "serverless.file.resource.generateProximalSign";
constexpr std::string_view method_report_upload = "serverless.file.resource.report";
constexpr std::string_view method_file_info = "serverless.file.resource.info";

// The envelope the client library sends is a flat object of a few fields;
// the call's own arguments arrive as the text of `params`.
constexpr json::ReadLimits envelope_limits{.max_depth = 2, .max_values = 64};
constexpr json::ReadLimits params_limits{.max_depth = 64, .max_values = 500'000};

}  // namespace

Gateway::Gateway(GatewaySettings settings, AccessTokens& tokens, const functions::Functions& functions, storage::Uploads& uploads,
                 Clock clock)
    : settings_(std::move(settings)), tokens_(tokens), functions_(functions), uploads_(uploads), clock_(std::move(clock)) {}

nlohmann::json Gateway::handle(std::string_view body, const RequestHeaders& headers) {
    const auto parsed = json::read_bounded(body, envelope_limits);
    if (!parsed) return gateway_error("INVALID_REQUEST", "请求格式错误");
    const auto& request = *parsed;
    if (!request.is_object() || !request.contains("method") || !request["method"].is_string()) {
        return gateway_error("INVALID_REQUEST", "请求格式错误");
    }
    if (text_field(request, "spaceId") != settings_.space_id) {
        return gateway_error("SPACE_NOT_MATCH", "服务空间不匹配");
    }
    const auto timestamp = request.value("timestamp", nlohmann::json{});
    // The gap counts in either direction and is taken as a double: with a window of 600000 ms and
    // a clock of 1000000, timestamps from 400000 to 1600000 pass, and a non-number timestamp is
    // refused.
    if (!timestamp.is_number() || std::abs(timestamp.get<double>() - static_cast<double>(clock_())) > settings_.timestamp_window_ms) {
        return gateway_error("TIMESTAMP_EXPIRED", "请求时间戳无效，请校准本机时间");
    }
    // The signature is checked over the whole parsed envelope, the params text included.
    if (!signature_matches(request, settings_.client_secret, headers.signature)) {
        return gateway_error("SIGNATURE_NOT_MATCH", "请求签名错误");
    }
    return dispatch(request, headers);
}

nlohmann::json Gateway::dispatch(const nlohmann::json& request, const RequestHeaders& headers) {
    const std::string method = request["method"];
    if (method == method_authorize) {
        // Authorizing needs no token, since it is the call that issues one.
        return gateway_success({{"accessToken", tokens_.issue(clock_())}});
    }
    const std::string token = text_field(request, "token");
    // The body's token must equal the header copy and also be live in the store.
    if (token != headers.basement_token || !tokens_.valid(token, clock_())) {
        return gateway_error("GATEWAY_INVALID_TOKEN", "访问令牌无效或已过期");
    }
    const auto parsed = json::read_bounded(text_field(request, "params"), params_limits);
    if (!parsed || !parsed->is_object()) return gateway_error("INVALID_PARAM", "参数格式错误");
    const auto& params = *parsed;
    if (method == method_invoke) return invoke(params, headers.client_address);
    if (method == method_sign_upload) return envelope(uploads_.sign(params, headers.session_token));
    if (method == method_report_upload) return envelope(uploads_.report(params));
    if (method == method_file_info) return gateway_success(uploads_.info(params));
    return gateway_error("METHOD_NOT_FOUND", "不支持的方法：" + method);
}

nlohmann::json Gateway::invoke(const nlohmann::json& params, const std::string& client_address) {
    const std::string name = text_field(params, "functionTarget");
    const auto* function = functions_.find(name);
    if (!function) return gateway_error("FUNCTION_NOT_FOUND", "fc_function_not_found: " + name);
    auto args = object_field(params, "functionArgs");
    // The assignment overwrites any clientIP the caller put in functionArgs.
    args["clientIP"] = client_address;
    return gateway_success((*function)(args));
}

}  // namespace cloud::gateway
