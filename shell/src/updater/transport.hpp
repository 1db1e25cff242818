#pragma once
// The rule on plain http that both the manifest and the package obey.
#include <string_view>

#include "shell/http/expected.hpp"
#include "shell/updater/check.hpp"

namespace shell::updater::detail {

http::Expected<void> check_transport(std::string_view url, const Settings& settings);

bool is_success(unsigned status);

}  // namespace shell::updater::detail
