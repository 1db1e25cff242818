// Builds and runs the application: groups are initialised in registration
// order, the event loop runs on the calling thread, the configured main
// window is created when the loop is ready and then the setup hook runs.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/app.hpp"
#include "shell/command.hpp"
#include "shell/context.hpp"

namespace shell {

class Builder {
public:
    // An error text fails the start (status 101); a thrown exception is a
    // fatal failure carried out of the loop (status 101).
    using SetupHook = std::function<std::optional<std::string>(App&)>;

    // With the built-in groups: app, event, window, webview, path, menu,
    // tray, resources, image.
    Builder();
    Builder& plugin(std::unique_ptr<Group> group);
    Builder& setup(SetupHook hook);
    // Lets WebKitWebDriver drive the main window; test builds only.
    Builder& automation(bool enabled);

    // Does not return once the loop runs: exits end the process. Returns the
    // error when the application cannot be started.
    std::optional<std::string> run(Context context);

private:
    std::vector<std::unique_ptr<Group>> groups_;
    SetupHook setup_;
    bool automation_ = false;
};

}  // namespace shell
