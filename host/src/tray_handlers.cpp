/*
 * Brings the main window forward on a left-button release over the tray icon or on the dashboard
 * menu item. Quit exits with status 0, and relaunch prints why a restart failed.
 */
#include <cstdio>

#include "host/app.hpp"

namespace host {

namespace {

// Errors of the window operations are not reported; each step is sent.
void bring_forward(shell::App& app) {
    shell::Window* main = app.window("main");
    if (!main) return;
    main->unminimize();
    main->set_skip_taskbar(false);
    main->focus();
}

}  // namespace

void on_tray_event(shell::App& app, const shell::tray::Event& event) {
    using shell::tray::Event;
    // Only the release of a left click counts, so one press-and-release acts once, not twice.
    if (event.kind != Event::Kind::click || event.button != Event::Button::left || event.state != Event::State::up) return;
    std::fputs("left click pressed and released\n", stdout);
    std::fflush(stdout);
    bring_forward(app);
}

void on_menu_event(shell::App& app, const std::string& item_id) {
    if (item_id == "quit")
        app.exit(0);
    else if (item_id == "relaunch")
        std::fprintf(stderr, "%s\n", app.restart().c_str());
    else if (item_id == "dashboard")
        bring_forward(app);
}

}  // namespace host
