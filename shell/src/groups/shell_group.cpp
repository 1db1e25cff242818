// open {path} -> null: hands a scheme://target address to the system's
// handler; anything the configured pattern refuses fails.
#include <gio/gio.h>

#include <regex>

#include "shell/groups.hpp"
#include "simple_group.hpp"

namespace shell::groups {

bool open_allowed(std::string_view pattern, std::string_view target) {
    try {
        return std::regex_search(target.begin(), target.end(), std::regex(pattern.begin(), pattern.end()));
    } catch (const std::regex_error&) {
        return false;
    }
}

namespace {

void open(const CallPtr& call) {
    const std::string target = text_arg(call->args, "path");
    // The check runs before launching, so a refused target never reaches the system handler.
    if (!open_allowed(call->app.config().shell_open_pattern, target)) return call->respond(Error{"not allowed to open: " + target});
    GError* raw = nullptr;
    if (!g_app_info_launch_default_for_uri(target.c_str(), nullptr, &raw)) {
        GErrorPtr error(raw);
        return call->respond(Error{std::string("failed to open ") + target + ": " + error->message});
    }
    call->respond(Json(nullptr));
}

}  // namespace

std::unique_ptr<Group> shell() {
    return std::make_unique<SimpleGroup>("shell", [](App& app, const std::string& prefix) {
        app.add_command(prefix + "open", {Runs::main, open});
    });
}

}  // namespace shell::groups
