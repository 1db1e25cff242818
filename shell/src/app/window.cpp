/*
 * Builds one top-level GTK window around a WebKit view. Each view gets a user script carrying its
 * label, injected at document start, and settings for software drawing. It runs either in the
 * app's web context or in the web process of a related view. Windows opened on the app's own pages
 * are held to those pages by a navigation policy and watched for freezing, while other windows
 * browse freely. Signal handlers record the last button press for dragging, report focus to the
 * page, and make the App forget the window once GTK destroys it.
 */
#include "shell/window.hpp"

#include <string>

#include "../bridge/internals.hpp"
#include "../bridge/schemes.hpp"
#include "frozen_page_watchdog.hpp"
#include "shell/app.hpp"
#include "shell/scope.hpp"

namespace shell {

namespace {

// The caller receives the manager's reference. The script is unreferenced after adding because the
// manager holds its own reference.
WebKitUserContentManager* content_manager(const std::string& label) {
    WebKitUserContentManager* manager = webkit_user_content_manager_new();
    std::string source = bridge::internals_script(label);
    // Top frame only, and before any page script runs, so the page finds the bridge object from
    // its first line.
    WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
    return manager;
}

// Forms and tables gain nothing from GPU compositing, which costs the web
// process a GL stack and its buffers, and slows the first frame where the
// GL is software. The client draws nothing in WebGL.
GObjectPtr<WebKitSettings> view_settings() {
    GObjectPtr<WebKitSettings> settings(webkit_settings_new());
    webkit_settings_set_hardware_acceleration_policy(settings.get(), WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_settings_set_enable_webgl(settings.get(), FALSE);
    return settings;
}

// A related view shares that view's web process and context, so no web context is passed and the
// automation flag is not set for it.
WebKitWebView* create_view(App& app, const std::string& label, WebKitWebView* related, bool automated) {
    // The view takes its own references to these objects, so the local ones are released on
    // return.
    GObjectPtr<WebKitUserContentManager> manager(content_manager(label));
    GObjectPtr<WebKitSettings> settings = view_settings();
    if (related)
        return WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", related, "user-content-manager", manager.get(),
                                            "settings", settings.get(), nullptr));
    return WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", app.web_context(), "user-content-manager", manager.get(),
                                        "settings", settings.get(), "is-controlled-by-automation", automated, nullptr));
}

// Only our own pages may read the clipboard (pasting an address to recognise it).
gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, gpointer) {
    // FALSE leaves requests other than the clipboard to other handlers and WebKit's default.
    if (!WEBKIT_IS_CLIPBOARD_PERMISSION_REQUEST(request)) return FALSE;
    // The trailing slash keeps a longer origin that merely begins with the app's origin from
    // passing the prefix test.
    const std::string own = std::string(bridge::app_origin) + "/";
    const char* uri = webkit_web_view_get_uri(view);
    if (uri && std::string(uri).rfind(own, 0) == 0)
        webkit_permission_request_allow(request);
    else
        webkit_permission_request_deny(request);
    return TRUE;
}

// A window that opens on the app's pages stays on them, in every frame (the
// events do not say which frame navigates), so a print template's script
// cannot lead the page to a local service or another site. The web window
// opened on outside pages is left to browse.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
    // Responses and other decision types take the default path.
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) return FALSE;
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // Returning FALSE lets WebKit's default policy use the navigation. Everything else is ignored,
    // which blocks it.
    if (uri && scope::own_page(uri)) return FALSE;
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

}  // namespace

Window::Window(App& app, const WindowConfig& config, WebKitWebView* related) : app_(app), label_(config.label) {
    // Only the main window is marked as controlled by automation, and only when the app runs under
    // automation.
    const bool automated = app.automation() && label_ == app.config().main_window.label;
    view_ = create_view(app, label_, related, automated);
    window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_title(window_, config.title.c_str());
    gtk_window_set_default_size(window_, config.width, config.height);
    // Minimum-size hints are set only when some minimum is given.
    if (config.min_width > 0 || config.min_height > 0) {
        GdkGeometry geometry{};
        geometry.min_width = config.min_width;
        geometry.min_height = config.min_height;
        gtk_window_set_geometry_hints(window_, nullptr, &geometry, GDK_HINT_MIN_SIZE);
    }
    gtk_window_set_decorated(window_, config.decorations);
    gtk_window_set_resizable(window_, config.resizable);
    gtk_window_set_keep_above(window_, config.always_on_top);
    if (config.center) gtk_window_set_position(window_, GTK_WIN_POS_CENTER);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));

    g_signal_connect(view_, "button-press-event", G_CALLBACK(on_button_press), this);
    g_signal_connect(view_, "close", G_CALLBACK(on_page_close), this);
    g_signal_connect(view_, "permission-request", G_CALLBACK(on_permission_request), nullptr);
    g_signal_connect(window_, "focus-in-event", G_CALLBACK(on_focus_in), this);
    g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);

    const auto url = app.app_url(config.url);
    // When app_url yields nothing, no policy or watchdog is set up and no page is loaded.
    if (url && scope::own_page(*url)) {
        g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
        // The callback captures this. The watchdog belongs to this Window and is reset first in
        // the destructor, so the callback never outlives it.
        watchdog_ = std::make_unique<FrozenPageWatchdog>(window_, view_, [this] { reload_client(app_, *this); });
    }
    // Loaded after the handlers are connected, so the first navigation already passes the policy
    // check.
    if (url) webkit_web_view_load_uri(view_, url->c_str());
    gtk_widget_show(GTK_WIDGET(view_));
    if (config.visible) gtk_window_present(window_);
}

Window::~Window() {
    // The watchdog goes first because its destructor still uses view_ and may close a dialog
    // parented to window_.
    watchdog_.reset();
    // window_ is null once GTK has destroyed the window (see on_destroy), and then there is
    // nothing left to tear down.
    if (window_) {
        // Disconnecting first keeps on_destroy from running, and from calling forget_window,
        // during this destruction.
        g_signal_handlers_disconnect_by_data(window_, this);
        g_signal_handlers_disconnect_by_data(view_, this);
        gtk_widget_destroy(GTK_WIDGET(window_));
    }
}

// Goes through GTK's normal close, so a destroy that follows reaches on_destroy.
void Window::close() { gtk_window_close(window_); }
void Window::minimize() { gtk_window_iconify(window_); }
void Window::unminimize() { gtk_window_deiconify(window_); }
bool Window::is_maximized() const { return gtk_window_is_maximized(window_); }
void Window::set_skip_taskbar(bool skip) { gtk_window_set_skip_taskbar_hint(window_, skip); }
// Presenting would also show a hidden window; focusing must not.
void Window::focus() {
    if (gtk_widget_get_visible(GTK_WIDGET(window_))) gtk_window_present_with_time(window_, GDK_CURRENT_TIME);
}

void Window::toggle_maximize() {
    if (is_maximized())
        gtk_window_unmaximize(window_);
    else
        gtk_window_maximize(window_);
}

bool Window::start_dragging() {
    // With no press seen yet there is nothing to drag from. Otherwise the most recent press's
    // button, position and time start the move.
    if (!last_press_) return false;
    gtk_window_begin_move_drag(window_, static_cast<gint>(last_press_->button), static_cast<gint>(last_press_->x_root),
                               static_cast<gint>(last_press_->y_root), last_press_->time);
    return true;
}

gboolean Window::on_button_press(GtkWidget*, GdkEventButton* event, Window* self) {
    self->last_press_ = Press{event->button, event->x_root, event->y_root, event->time};
    // FALSE lets the press reach the page as usual.
    return FALSE;
}

gboolean Window::on_focus_in(GtkWidget*, GdkEvent*, Window* self) {
    self->app_.emit("window:focus", nullptr, self->label_);
    return FALSE;
}

void Window::on_page_close(WebKitWebView*, Window* self) { self->close(); }

void Window::on_destroy(GtkWidget*, Window* self) {
    // Nulling window_ tells the destructor that GTK has already destroyed the window.
    self->window_ = nullptr;
    self->app_.forget_window(self->label_);
}

}  // namespace shell
