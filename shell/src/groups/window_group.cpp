// Window commands; each takes an optional {label} naming the window, else
// the calling window: close, minimize, toggle_maximize,
// internal_toggle_maximize, start_dragging (while a button is down) -> null;
// get_all_windows -> [label, ...].
#include "shell/groups.hpp"
#include "simple_group.hpp"

namespace shell::groups {

namespace {

// The window a call names by label, else the calling window.
Window* target(const CallPtr& call) {
    std::string label = text_arg(call->args, "label");
    return call->app.window(label.empty() ? call->window : label);
}

Command on_window(void (*operation)(Window&)) {
    return {Runs::main, [operation](const CallPtr& call) {
                Window* window = target(call);
                if (!window) return call->respond(Error{"window not found"});
                operation(*window);
                call->respond(Json(nullptr));
            }};
}

}  // namespace

std::unique_ptr<Group> window() {
    return std::make_unique<SimpleGroup>("window", [](App& app, const std::string& prefix) {
        app.add_command(prefix + "close", on_window([](Window& w) { w.close(); }));
        app.add_command(prefix + "minimize", on_window([](Window& w) { w.minimize(); }));
        app.add_command(prefix + "toggle_maximize", on_window([](Window& w) { w.toggle_maximize(); }));
        app.add_command(prefix + "internal_toggle_maximize", on_window([](Window& w) { w.toggle_maximize(); }));
        app.add_command(prefix + "start_dragging", {Runs::main, [](const CallPtr& call) {
                                                        Window* window = target(call);
                                                        if (!window || !window->start_dragging())
                                                            return call->respond(Error{"no pointer press to drag from"});
                                                        call->respond(Json(nullptr));
                                                    }});
        app.add_command(prefix + "get_all_windows",
                        {Runs::main, [](const CallPtr& call) { call->respond(Json(call->app.window_labels())); }});
    });
}

}  // namespace shell::groups
