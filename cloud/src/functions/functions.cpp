/*
 * Keeps named functions in a registry. cloud_object builds a function that sends each call to the
 * method named in args. The method gets the first params entry as its argument and the whole args
 * for client details. Errors take the errCode/errMsg shape.
 */
#include "cloud/functions/functions.hpp"

#include "cloud/json_fields.hpp"

namespace cloud::functions {

// emplace keeps the first function when a name is added twice.
void Functions::add(std::string name, Function function) { by_name_.emplace(std::move(name), std::move(function)); }

const Function* Functions::find(const std::string& name) const {
    const auto found = by_name_.find(name);
    // Returns null when no function has that name.
    return found == by_name_.end() ? nullptr : &found->second;
}

nlohmann::json object_error(std::string_view code, std::string_view message) { return {{"errCode", code}, {"errMsg", message}}; }

nlohmann::json object_system_error() { return object_error("SYSTEM_ERROR", "系统异常，请稍后重试"); }

Function cloud_object(std::map<std::string, Method> methods) {
    return [methods = std::move(methods)](const nlohmann::json& args) {
        const std::string name = text_field(args, "method");
        const auto found = methods.find(name);
        if (found == methods.end()) return object_error("uni-cloud-object-method-not-found", "方法不存在：" + name);
        const auto params = args.contains("params") ? args["params"] : nlohmann::json::array();
        // For params [{"scene":"login"}] the argument is {"scene":"login"}. A missing, empty or
        // non-object first entry gives {}.
        const auto argument = params.is_array() && !params.empty() && params[0].is_object() ? params[0] : nlohmann::json::object();
        return found->second(argument, args);
    };
}

}  // namespace cloud::functions
