#pragma once
// A company's express templates: the carrier, its waybill template, the
// default sender and printer. The sender's address text, the printer's
// name and the carrier's channel account are filled by the cloud.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::deliver {

// The printer a template names when waybills print on the component's own default.
inline constexpr std::string_view component_default_printer = "cainiao-default";

nlohmann::json list_templates(const Scope& scope, const nlohmann::json& request);
Result<std::string> save_template(const Scope& scope, std::string_view id, const nlohmann::json& data);
Outcome delete_template(const Scope& scope, std::string_view id);
std::optional<nlohmann::json> find_template(const Scope& scope, std::string_view id);

}  // namespace cloud::deliver
