#pragma once
// The print relay that reaches the companies' cloud printers: JSON over POST
// with a bearer key. Operations: "verify-code" {kind, deviceId}; "bind"
// {kind, deviceId, verifyCode}; "status" and "devices" {kind, deviceId,
// deviceKey}; "print" {kind, deviceId, deviceKey, task}. A refusal answers
// {message}.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"

namespace cloud::printing {

class Relay {
public:
    virtual ~Relay() = default;
    virtual Result<nlohmann::json> post(std::string_view operation, const nlohmann::json& body) = 0;
};

struct RelaySettings {
    std::string url;  // empty: cloud printing is not set up
    std::string key;
    // Under the client's 10 s job time-out, so the client hears the refusal.
    std::chrono::milliseconds timeout{8000};
    // How refusals name the service: "<service>未配置" ("<code>_UNCONFIGURED"),
    // "<service>连接失败" when no answer came ("<code>_UNREACHABLE": the peer
    // may still have acted), and the peer's own message ("<code>_FAILED").
    std::string service = "云打印服务";
    std::string code = "PRINT_RELAY";
};

// Throws std::invalid_argument for an address that is neither https nor on
// the loopback: the relay carries device keys.
std::unique_ptr<Relay> http_relay(RelaySettings settings);

}  // namespace cloud::printing
