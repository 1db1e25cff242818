/*
 * The setup hook shows a start-up notification with the default icon, then adds a tray icon whose
 * three menu items and click events go to the tray handlers.
 */
#include <stdexcept>

#include "host/app.hpp"
#include "shell/groups.hpp"

namespace host {

std::optional<std::string> setup(shell::App& app) {
    auto* notifications = app.group<shell::groups::Notification>("notification");
    // A thrown exception here is a fatal failure that the builder turns into status 101, as is a
    // failed notification.
    if (!notifications) throw std::runtime_error("the notification service is not available");
    const shell::Icon& icon = app.context().default_icon;
    if (auto error = notifications->show("Vantro", "Vantro已开始在后台运行，可以在系统托盘上找到。", icon))
        throw std::runtime_error("failed to show the start-up notification: " + *error);

    if (icon.rgba.empty()) throw std::runtime_error("the application has no default window icon");
    shell::tray::Options tray;
    tray.icon = icon;
    tray.menu = {
        {"dashboard", "回到面板", true, std::nullopt}, {"relaunch", "重启应用", true, std::nullopt}, {"quit", "退出", true, std::nullopt}};
    tray.show_menu_on_left_click = false;
    tray.on_event = [&app](const shell::tray::Event& event) { on_tray_event(app, event); };
    tray.on_menu = [&app](const std::string& id) { on_menu_event(app, id); };
    // Hands back add_tray's error text, if any, which fails the start.
    return app.add_tray(std::move(tray));
}

}  // namespace host
