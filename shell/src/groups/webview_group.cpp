// create_webview_window {options: {label, url, title, width, height,
// minWidth, minHeight, center, visible, decorations, resizable, alwaysOnTop}}
// -> null. A relative url is served from the app origin; a label in use fails.
#include "shell/groups.hpp"
#include "simple_group.hpp"

namespace shell::groups {

namespace {

// Absent fields take defaults: 800 by 600, no minimum size, visible, decorated, resizable, not
// centred and not on top. A field of the wrong type throws, and create_webview_window reports
// that.
WindowConfig window_options(const Json& args) {
    const Json& options = args.contains("options") ? args["options"] : args;
    WindowConfig config;
    config.label = text_arg(options, "label");
    config.url = text_arg(options, "url");
    config.title = text_arg(options, "title");
    config.width = options.value("width", 800);
    config.height = options.value("height", 600);
    config.min_width = options.value("minWidth", 0);
    config.min_height = options.value("minHeight", 0);
    config.center = options.value("center", false);
    config.visible = options.value("visible", true);
    config.decorations = options.value("decorations", true);
    config.resizable = options.value("resizable", true);
    config.always_on_top = options.value("alwaysOnTop", false);
    return config;
}

void create_webview_window(const CallPtr& call) {
    WindowConfig config;
    try {
        config = window_options(call->args);
    } catch (const Json::exception& e) {
        return call->respond(Error{std::string("invalid window options: ") + e.what()});
    }
    // A label is required and must not be in use. Both are checked before the window is created,
    // so a failed call creates nothing.
    if (config.label.empty()) return call->respond(Error{"a window needs a label"});
    if (call->app.window(config.label)) return call->respond(Error{"a window with label \"" + config.label + "\" already exists"});
    call->app.create_window(config);
    call->respond(Json(nullptr));
}

}  // namespace

std::unique_ptr<Group> webview() {
    return std::make_unique<SimpleGroup>("webview", [](App& app, const std::string& prefix) {
        app.add_command(prefix + "create_webview_window", {Runs::main, create_webview_window});
    });
}

}  // namespace shell::groups
