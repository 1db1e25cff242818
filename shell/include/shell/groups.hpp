// The native command groups. The host registers dialog, fs, http, updater,
// notification, process and shell; the builder carries the rest.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/command.hpp"
#include "shell/context.hpp"

namespace shell::groups {

std::unique_ptr<Group> app();
std::unique_ptr<Group> event();
std::unique_ptr<Group> window();
std::unique_ptr<Group> webview();
// A group whose granted commands all answer "not supported".
std::unique_ptr<Group> unsupported(std::string name);

std::unique_ptr<Group> dialog();
std::unique_ptr<Group> fs();
std::unique_ptr<Group> http();
std::unique_ptr<Group> updater();
std::unique_ptr<Group> process();
std::unique_ptr<Group> shell();

class Notification : public Group {
public:
    std::string_view name() const override { return "notification"; }
    void init(App& app) override;
    // Shows a desktop notification; the error text when it could not be shown.
    std::optional<std::string> show(const std::string& title, const std::string& body, const Icon& image);

private:
    std::string app_name_;
};
std::unique_ptr<Notification> notification();

// Whether the shell group's open command accepts `target` under `pattern`.
bool open_allowed(std::string_view pattern, std::string_view target);

}  // namespace shell::groups
