#pragma once
// The carriers waybills can be taken for and the apps a company can set
// up, as compiled in from cloud/data.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace cloud::deliver {

// [{code, name}] in the pickers' order.
const nlohmann::json& express_companies();
// The carrier's name, nothing for an unknown code.
std::optional<std::string> carrier_name(std::string_view code);
// {name, code, icon, remark} of the app, nothing for an unknown one.
std::optional<nlohmann::json> apply_app(std::string_view app_id);

}  // namespace cloud::deliver
