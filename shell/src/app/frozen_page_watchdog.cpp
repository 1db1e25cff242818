/*
 * Watches one web view for a frozen page. A GLib timer calls Core::tick at each check interval,
 * and PageWatch decides from the time whether to send a ping or to show the prompt. A ping is a
 * no-op script evaluated in the page, and its completion reports the ping id back to PageWatch,
 * which may say to hide the dialog. A committed load resets the watch. Core is held by a
 * shared_ptr, and pings in flight hold only a weak_ptr to it, so a late completion after the
 * watchdog is gone does nothing.
 */
#include "frozen_page_watchdog.hpp"

#include "shell/app.hpp"
#include "shell/page_watch.hpp"

namespace shell {

namespace {

constexpr const char* dialog_title = "页面无响应";
constexpr const char* dialog_text = "窗口长时间没有响应，可以继续等待或重新加载。";
constexpr const char* wait_label = "等待";
constexpr const char* reload_label = "重新加载";
// Positive ids stay clear of GTK's negative built-in responses, such as the one sent when the
// window manager closes the dialog.
constexpr int response_wait = 1;
constexpr int response_reload = 2;

// A steady clock, so changes to the wall clock neither fake silence nor hide it.
PageWatch::Time now() { return std::chrono::steady_clock::now(); }

}  // namespace

struct FrozenPageWatchdog::Core {
    // The watch starts at construction time, so the first ping goes out only after a full ping
    // interval.
    Core(GtkWindow* w, WebKitWebView* v, std::function<void()> r)
        : watch(page_watch_timing, now()), window(w), view(v), reload(std::move(r)) {}

    PageWatch watch;
    GtkWindow* window;
    WebKitWebView* view;
    std::function<void()> reload;
    GtkWidget* dialog = nullptr;

    // Carried through the asynchronous evaluation as its user data. The weak reference lets an
    // unanswered ping outlive the watchdog without keeping Core alive.
    struct PendingPing {
        std::weak_ptr<Core> core;
        PageWatch::PingId id;
    };

    void tick(const std::shared_ptr<Core>& self) {
        const PageWatch::Step step = watch.tick(now());
        if (step.ping) send_ping(self, *step.ping);
        if (step.prompt == PageWatch::Prompt::show) show_dialog();
    }

    void send_ping(const std::shared_ptr<Core>& self, PageWatch::PingId id) {
        // Ownership passes to on_ping_done, which frees it on completion.
        auto* pending = new PendingPing{self, id};
        // The script does nothing; only the moment the evaluation completes matters, because that
        // shows the web process got to run it.
        webkit_web_view_evaluate_javascript(view, "void 0", -1, nullptr, nullptr, nullptr, on_ping_done, pending);
    }

    // Any completion counts, a failed one too: a page that cannot run the
    // script (its process ended) is not a busy one.
    static void on_ping_done(GObject* source, GAsyncResult* result, gpointer data) {
        // Takes back ownership, so the record is freed on every path out of the callback.
        std::unique_ptr<PendingPing> pending(static_cast<PendingPing*>(data));
        GError* error = nullptr;
        if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error)) g_object_unref(value);
        if (error) g_error_free(error);
        // answered gives hide only when the id matches the outstanding ping and the prompt was up;
        // a stale id changes nothing.
        if (auto core = pending->core.lock())
            if (core->watch.answered(pending->id) == PageWatch::Prompt::hide) core->close_dialog();
    }

    // The raw Core pointer is valid here because the watchdog's destructor disconnects this
    // handler before core_ is released.
    static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, Core* core) {
        // A committed load replaces the old page, so its outstanding ping is dropped and any open
        // prompt is closed.
        if (event == WEBKIT_LOAD_COMMITTED && core->watch.new_page(now()) == PageWatch::Prompt::hide) core->close_dialog();
    }

    // PageWatch gives show only while it is not asking, and every path that clears asking also
    // closes the dialog, so dialog is null whenever this runs.
    void show_dialog() {
        dialog = gtk_message_dialog_new(window, static_cast<GtkDialogFlags>(0), GTK_MESSAGE_WARNING, GTK_BUTTONS_NONE, "%s", dialog_text);
        gtk_window_set_title(GTK_WINDOW(dialog), dialog_title);
        gtk_dialog_add_button(GTK_DIALOG(dialog), wait_label, response_wait);
        gtk_dialog_add_button(GTK_DIALOG(dialog), reload_label, response_reload);
        gtk_dialog_set_default_response(GTK_DIALOG(dialog), response_wait);
        g_signal_connect(dialog, "response", G_CALLBACK(on_response), this);
        gtk_widget_show(dialog);
    }

    // Disconnecting first drops the response handler tied to this Core. Resetting dialog makes a
    // second call do nothing, which the destructor relies on.
    void close_dialog() {
        if (!dialog) return;
        g_signal_handlers_disconnect_by_data(dialog, this);
        gtk_widget_destroy(dialog);
        dialog = nullptr;
    }

    // Closing the dialog any other way is waiting too.
    static void on_response(GtkDialog*, int response, Core* core) {
        core->close_dialog();
        // Every response other than reload, including closing the window, restarts the silence
        // count and keeps the page.
        if (response != response_reload) return core->watch.wait(now());
        // Reset before reloading, so the ping the frozen page never answered cannot bring the
        // prompt back while the reload runs.
        core->watch.new_page(now());
        // Last: reloading may close this window and so end this watchdog.
        std::function<void()> reload = core->reload;
        // Runs on a copy: if the call ends the watchdog, Core and its member go with it, while the
        // copy stays alive until the call returns.
        reload();
    }
};

// The app's windows share one web process, so all their pages end with it.
// A window other than the main one showed a one-off page (a print) that
// cannot be loaded again, and closes.
void reload_client(App& app, Window& frozen) {
    // Ending the shared web process ends every window's page. Reloading the main view starts a new
    // process for it.
    webkit_web_view_terminate_web_process(frozen.view());
    // The main window may be absent, and then nothing is reloaded.
    Window* main = app.window(app.config().main_window.label);
    if (main) webkit_web_view_reload(main->view());
    // If the frozen window is the main one, it stays and has just been reloaded; any other window
    // closes.
    if (main != &frozen) frozen.close();
}

FrozenPageWatchdog::FrozenPageWatchdog(GtkWindow* window, WebKitWebView* view, std::function<void()> reload)
    : core_(std::make_shared<Core>(window, view, std::move(reload))) {
    g_signal_connect(view, "load-changed", G_CALLBACK(Core::on_load_changed), core_.get());
    // The check interval's count is passed as g_timeout_add's interval in milliseconds. The source
    // stays until the destructor removes it.
    timer_ = g_timeout_add(
        static_cast<guint>(page_watch_timing.check_interval.count()),
        [](gpointer data) -> gboolean {
            // The user data is the watchdog itself. It stays valid because the destructor removes
            // this source.
            auto* self = static_cast<FrozenPageWatchdog*>(data);
            // Passes the owning shared_ptr so that a ping sent by this tick can take a weak
            // reference to Core.
            self->core_->tick(self->core_);
            return G_SOURCE_CONTINUE;
        },
        this);
}

// Stops every input to Core in turn (load events, the timer, the dialog) before core_ is released.
// A ping that completes afterwards finds an expired weak_ptr.
FrozenPageWatchdog::~FrozenPageWatchdog() {
    g_signal_handlers_disconnect_by_data(core_->view, core_.get());
    g_source_remove(timer_);
    core_->close_dialog();
}

}  // namespace shell
