// name, version, identifier -> text, from the configuration.
#include "shell/groups.hpp"
#include "simple_group.hpp"

namespace shell::groups {

// Each value is copied into its handler when the group registers, so every call answers with that
// same text.
std::unique_ptr<Group> app() {
    return std::make_unique<SimpleGroup>("app", [](App& app, const std::string& prefix) {
        auto constant = [&](const char* command, std::string value) {
            app.add_command(prefix + command, {Runs::main, [value](const CallPtr& call) { call->respond(Json(value)); }});
        };
        constant("name", app.config().product_name);
        constant("version", app.config().version);
        constant("identifier", app.config().identifier);
    });
}

// With a null registrar, SimpleGroup::init adds nothing, so this group is named but offers no
// commands.
std::unique_ptr<Group> unsupported(std::string name) { return std::make_unique<SimpleGroup>(std::move(name), nullptr); }

}  // namespace shell::groups
