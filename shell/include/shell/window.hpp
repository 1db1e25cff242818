// A top-level window holding one web view, known by its label.
#pragma once
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <optional>
#include <string>

#include "shell/context.hpp"

namespace shell {

class App;
class FrozenPageWatchdog;

class Window {
public:
    Window(App& app, const WindowConfig& config, WebKitWebView* related);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const std::string& label() const { return label_; }
    GtkWindow* gtk() const { return window_; }
    WebKitWebView* view() const { return view_; }

    void close();
    void minimize();
    void unminimize();
    void toggle_maximize();
    bool is_maximized() const;
    void set_skip_taskbar(bool skip);
    void focus();
    // Moves the window with the pointer, from the press the page reacted to.
    bool start_dragging();

private:
    static gboolean on_button_press(GtkWidget*, GdkEventButton* event, Window* self);
    static gboolean on_focus_in(GtkWidget*, GdkEvent*, Window* self);
    static void on_page_close(WebKitWebView*, Window* self);
    static void on_destroy(GtkWidget*, Window* self);

    App& app_;
    std::string label_;
    GtkWindow* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    struct Press {
        guint button;
        double x_root, y_root;
        guint32 time;
    };
    std::optional<Press> last_press_;
    // Only on windows of the app's own pages.
    std::unique_ptr<FrozenPageWatchdog> watchdog_;
};

}  // namespace shell
