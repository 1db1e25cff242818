// Drives a PageWatch for one window: pings its page, and when the page has
// been silent too long asks the user, in a native dialog, whether to wait
// or reload.
#pragma once
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>

namespace shell {

class App;
class Window;

// Ends the web process of a frozen page and loads the client anew.
void reload_client(App& app, Window& frozen);

class FrozenPageWatchdog {
public:
    // `reload` is called when the user chooses it; it may destroy the window.
    FrozenPageWatchdog(GtkWindow* window, WebKitWebView* view, std::function<void()> reload);
    ~FrozenPageWatchdog();
    FrozenPageWatchdog(const FrozenPageWatchdog&) = delete;
    FrozenPageWatchdog& operator=(const FrozenPageWatchdog&) = delete;

private:
    struct Core;
    // Shared with the pings in flight, which may come back after this is gone.
    std::shared_ptr<Core> core_;
    guint timer_ = 0;
};

}  // namespace shell
