/*
 * Builds the gateway's JSON responses: an error carries a code and message with success false, a
 * success carries the data with a fresh request id in its header, and envelope picks one of the
 * two from a Result.
 */
#include "cloud/gateway/envelope.hpp"

#include <atomic>
#include <string>

namespace cloud::gateway {
namespace {

std::string next_request_id() {
    // The atomic keeps ids distinct across threads; the first id is "req-1".
    static std::atomic<std::uint64_t> counter{0};
    return "req-" + std::to_string(++counter);
}

}  // namespace

nlohmann::json gateway_error(std::string_view code, std::string_view message) {
    return {{"success", false}, {"error", {{"code", code}, {"message", message}}}};
}

nlohmann::json gateway_success(nlohmann::json data) {
    return {{"success", true}, {"data", std::move(data)}, {"header", {{"x-serverless-request-id", next_request_id()}}}};
}

nlohmann::json envelope(const Result<nlohmann::json>& result) {
    return result ? gateway_success(*result) : gateway_error(result.refusal().code, result.refusal().message);
}

}  // namespace cloud::gateway
