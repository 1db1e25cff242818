// The host: run, the setup hook and the two tray handlers.
#pragma once
#include <optional>
#include <string>

#include "shell/app.hpp"
#include "shell/tray.hpp"

namespace host {

// Starts everything; ends the process, never returns while the app lives.
void run();

// Whether this build lets WebKitWebDriver drive the main window (test builds).
bool automation_build();

std::optional<std::string> setup(shell::App& app);

void on_tray_event(shell::App& app, const shell::tray::Event& event);
void on_menu_event(shell::App& app, const std::string& item_id);

}  // namespace host
