// A group defined by its name and a function registering its commands.
#pragma once
#include <functional>
#include <string>

#include "shell/app.hpp"
#include "shell/command.hpp"

namespace shell::groups {

class SimpleGroup : public Group {
public:
    SimpleGroup(std::string name, std::function<void(App&, const std::string& prefix)> registrar)
        : name_(std::move(name)), registrar_(std::move(registrar)) {}
    std::string_view name() const override { return name_; }
    void init(App& app) override {
        if (registrar_) registrar_(app, "plugin:" + name_ + "|");
    }

private:
    std::string name_;
    std::function<void(App&, const std::string&)> registrar_;
};

// Reads an optional text argument.
inline std::string text_arg(const Json& args, const char* name) {
    auto it = args.find(name);
    return it != args.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace shell::groups
