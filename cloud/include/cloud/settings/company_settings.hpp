#pragma once
// Company settings as the cloud's rules read them: what the company saved
// in a group, over the defaults of cloud/data/setting-defaults.json.
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::settings {

// Every group with its defaults.
const nlohmann::json& defaults();

// The group's values: each saved value over its default. A saved value of
// another kind than its default (text where a switch is expected) is
// ignored, so a rule never reads a value it cannot use.
nlohmann::json group(const Scope& scope, std::string_view name);

// A group as a save sends it: each known switch a boolean, the cost method
// 1, 2 or 3, and multi-spec goods never switched off. Other keys pass.
Outcome check_group(std::string_view name, const nlohmann::json& data);

// One setting: saved, else its default; null when it has neither.
nlohmann::json value(const Scope& scope, std::string_view group_name, std::string_view key);

}  // namespace cloud::settings
