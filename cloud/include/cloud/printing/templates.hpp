#pragma once
// A company's print templates and the shared template library. Saved
// templates are checked whole before anything is stored; their script
// options may not name what starts code of its own.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::printing {

// `from` "library": the shared library filtered by keyword, type, sizeType
// and industry; else the company's own (every one when no page is asked).
nlohmann::json list_templates(const Scope& scope, const nlohmann::json& request);

// Creates (empty `id`) or replaces a company template; the id.
Result<std::string> save_template(const Scope& scope, std::string_view id, const nlohmann::json& data);
Outcome delete_template(const Scope& scope, std::string_view id);
// Changes the option values only: views and the enable flag stay as stored.
Outcome update_template_options(const Scope& scope, std::string_view id, const nlohmann::json& options);

// The first refused word of a template script, if any.
std::optional<std::string> refused_script_word(std::string_view script);

}  // namespace cloud::printing
