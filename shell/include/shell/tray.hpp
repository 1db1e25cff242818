// A tray icon with a menu: a StatusNotifierItem over D-Bus, or an XEmbed
// status icon where no StatusNotifierItem host is running.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "shell/context.hpp"

namespace shell::tray {

struct Event {
    enum class Kind { click, double_click, enter, move, leave } kind;
    enum class Button { left, right, middle } button = Button::left;
    enum class State { down, up } state = State::up;
};

struct MenuItem {
    std::string id;
    std::string label;
    bool enabled = true;
    std::optional<std::string> accelerator;
};

struct Options {
    Icon icon;
    std::vector<MenuItem> menu;
    bool show_menu_on_left_click = true;
    std::function<void(const Event&)> on_event;
    std::function<void(const std::string& item_id)> on_menu;
};

class TrayIcon {
public:
    virtual ~TrayIcon() = default;
};

// The icon's id is generated from `app_id`; an invalid option is an error.
std::variant<std::unique_ptr<TrayIcon>, std::string> create(Options options, const std::string& app_id);

}  // namespace shell::tray
