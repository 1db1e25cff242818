#pragma once
// The cloud functions a client can invoke by name.
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace cloud::functions {

using Function = std::function<nlohmann::json(const nlohmann::json& args)>;

class Functions {
public:
    void add(std::string name, Function function);
    const Function* find(const std::string& name) const;

private:
    std::map<std::string, Function> by_name_;
};

// A cloud object: functionArgs {method, params: [argument]} dispatched to
// one handler per method; the answers use errCode/errMsg.
using Method = std::function<nlohmann::json(const nlohmann::json& argument, const nlohmann::json& args)>;
Function cloud_object(std::map<std::string, Method> methods);

nlohmann::json object_error(std::string_view code, std::string_view message);
// A store failure: the caller may simply try again.
nlohmann::json object_system_error();

}  // namespace cloud::functions
