// Pieces shared by the two tray icon kinds.
#pragma once
#include <gtk/gtk.h>

#include <memory>

#include "shell/gptr.hpp"
#include "shell/tray.hpp"

namespace shell::tray {

GObjectPtr<GdkPixbuf> pixbuf_of(const Icon& icon);

// A GTK menu whose items report their id to options.on_menu.
GtkWidget* build_gtk_menu(const Options& options);

std::unique_ptr<TrayIcon> status_icon(const Options& options);

// Exported over D-Bus; `fallback` runs when no StatusNotifierItem host
// takes the item.
std::unique_ptr<TrayIcon> notifier_item(const Options& options, const std::string& app_id);

}  // namespace shell::tray
