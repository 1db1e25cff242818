/*
 * Builds the logistics Platform through the printing HTTP relay, with this service's name and
 * error code.
 */
#include "cloud/logistics/platform.hpp"

namespace cloud::logistics {

std::unique_ptr<Platform> http_platform(std::string url, std::string key) {
    return printing::http_relay({.url = std::move(url), .key = std::move(key), .service = "物流平台服务", .code = "LOGISTICS_PLATFORM"});
}

}  // namespace cloud::logistics
