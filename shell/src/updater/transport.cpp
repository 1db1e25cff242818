#include "transport.hpp"

#include <string>

namespace shell::updater::detail {

http::Expected<void> check_transport(std::string_view url, const Settings& settings) {
    if (url.starts_with("https://")) return {};
    if (url.starts_with("http://") && settings.insecure_transport_allowed) return {};
    return http::Error{"address not allowed for updates: " + std::string(url)};
}

bool is_success(unsigned status) { return status >= 200 && status < 300; }

}  // namespace shell::updater::detail
