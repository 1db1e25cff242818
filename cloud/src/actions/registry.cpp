#include "cloud/actions/registry.hpp"

#include <stdexcept>


namespace cloud::actions {

void Registry::add(Action action) {
    const std::string path = action.path;
    if (!by_path_.emplace(path, std::move(action)).second) {
        throw std::logic_error("action registered twice: " + path);
    }
}

const Action* Registry::find(const std::string& path) const {
    const auto found = by_path_.find(path);
    return found == by_path_.end() ? nullptr : &found->second;
}

nlohmann::json ok(nlohmann::json data) { return {{"code", 0}, {"message", ""}, {"data", std::move(data)}}; }

nlohmann::json failure(std::string_view code, std::string_view message) { return {{"code", code}, {"message", message}}; }

bool is_failure(const nlohmann::json& result) {
    const auto code = result.is_object() && result.contains("code") ? result["code"] : nlohmann::json{};
    if (code.is_null()) return false;
    if (code.is_boolean()) return code.get<bool>();
    if (code.is_number()) return code.get<double>() != 0.0;
    if (code.is_string()) return !code.get_ref<const std::string&>().empty();
    return true;
}

}  // namespace cloud::actions
