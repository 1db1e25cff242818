#pragma once
// The checks a saved template meets, apart from storage.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace cloud::printing {

// What is wrong with a template sent for saving, naming the field.
std::optional<std::string> template_problem(const nlohmann::json& data);

// What is wrong with option values for the stored option fields `views`.
std::optional<std::string> option_values_problem(const nlohmann::json& views, const nlohmann::json& values);

std::optional<std::string> first_refused_word(std::string_view script);

}  // namespace cloud::printing
