// exit {code} and restart {}: both end this process after clean-up; a
// restart that cannot start the new instance fails and changes nothing.
#include "shell/groups.hpp"
#include "simple_group.hpp"

namespace shell::groups {

std::unique_ptr<Group> process() {
    return std::make_unique<SimpleGroup>("process", [](App& app, const std::string& prefix) {
        app.add_command(prefix + "exit", {Runs::main, [](const CallPtr& call) { call->app.exit(call->args.value("code", 0)); }});
        app.add_command(prefix + "restart", {Runs::main, [](const CallPtr& call) { call->respond(Error{call->app.restart()}); }});
    });
}

}  // namespace shell::groups
