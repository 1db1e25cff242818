/*
 * App holds the shell's state on the GTK main thread: the WebKit context, windows by label,
 * commands, event listeners, tray icons and a worker pool. The constructor first derives the app
 * folders, then builds the web context, registers the custom schemes and certificate pins on it,
 * turns on automation if asked, and starts the pool before each group's init. Work done on worker
 * threads comes back to the main loop through post. exit closes everything and ends the process
 * without unwinding.
 */
#include "shell/app.hpp"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "../bridge/schemes.hpp"
#include "shell/http/pinning.hpp"
#include "worker_pool.hpp"

namespace shell {

namespace {

std::string executable_path() {
    std::error_code error;
    // /proc/self/exe links to the running binary; on failure the path is empty, which also leaves
    // the resource folder derived from it empty.
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

GObjectPtr<WebKitWebContext> make_web_context(const scope::PathVariables& folders) {
    // folders.at throws std::out_of_range when "$APPDATA" or "$APPCACHE" is missing, and
    // Builder::run reports that as a setup failure.
    GObjectPtr<WebKitWebsiteDataManager> data(
        webkit_website_data_manager_new("base-data-directory", (folders.at("$APPDATA") + "/webview").c_str(), "base-cache-directory",
                                        (folders.at("$APPCACHE") + "/webview").c_str(), nullptr));
    GObjectPtr<WebKitWebContext> context(webkit_web_context_new_with_website_data_manager(data.get()));
    // One application's own pages: no back-forward page cache and a small
    // memory cache, as for a document viewer.
    webkit_web_context_set_cache_model(context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    return context;
}

WebKitWebView* create_web_view_for_automation(WebKitAutomationSession*, App* app) {
    Window* main = app->window(app->config().main_window.label);
    // Automation sessions reuse the main window's view, or get null while no main window exists.
    return main ? main->view() : nullptr;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, App* app) {
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, app->config().product_name.c_str());
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(create_web_view_for_automation), app);
}

}  // namespace

App::App(Context context, std::vector<std::unique_ptr<Group>> groups, bool automation)
    : context_(std::move(context)), groups_(std::move(groups)), automation_(automation), executable_(executable_path()) {
    folders_ = scope::app_folders(context_.config.identifier, std::filesystem::path(executable_).parent_path().string());
    web_context_ = make_web_context(folders_);
    // The schemes and pins go on the context before any window creates a view from it.
    bridge::register_app_scheme(*this);
    bridge::register_ipc_scheme(*this);
    pin_certificates();
    if (automation_) {
        webkit_web_context_set_automation_allowed(web_context_.get(), TRUE);
        g_signal_connect(web_context_.get(), "automation-started", G_CALLBACK(on_automation_started), this);
    }
    // At least four workers, even when hardware_concurrency reports 0 or fewer cores.
    pool_ = std::make_unique<WorkerPool>(std::max(4u, std::thread::hardware_concurrency()));
    // Groups are initialised last, so they see a fully built App with its context, schemes and
    // pool in place.
    for (auto& group : groups_) group->init(*this);
}

App::~App() = default;

void App::pin_certificates() {
    for (const TlsPin& pin : context_.config.tls_pins) {
        GError* raw = nullptr;
        // A length of -1 reads the PEM text up to its terminating NUL.
        GObjectPtr<GTlsCertificate> certificate(g_tls_certificate_new_from_pem(pin.pem.c_str(), -1, &raw));
        GErrorPtr error(raw);
        // Throwing from here aborts App's construction, and Builder::run returns the message.
        if (!certificate) throw std::runtime_error("unusable certificate for " + pin.host + ": " + error->message);
        webkit_web_context_allow_tls_certificate_for_host(web_context_.get(), certificate.get(), pin.host.c_str());
        // The native client trusts what the web view trusts.
        if (auto pinned = http::pin_certificate(pin.host, pin.pem); !pinned) throw std::runtime_error(pinned.error().message);
    }
}

// A repeated key replaces the earlier command.
void App::add_command(std::string key, Command command) { commands_[std::move(key)] = std::move(command); }

const Command* App::command(std::string_view key) const {
    auto it = commands_.find(key);
    return it == commands_.end() ? nullptr : &it->second;
}

Window* App::window(std::string_view label) const {
    auto it = windows_.find(label);
    return it == windows_.end() ? nullptr : it->second.get();
}

Window* App::window_for(WebKitWebView* view) const {
    for (const auto& [label, window] : windows_)
        if (window->view() == view) return window.get();
    return nullptr;
}

std::vector<std::string> App::window_labels() const {
    std::vector<std::string> labels;
    for (const auto& [label, _] : windows_) labels.push_back(label);
    return labels;
}

Window* App::create_window(const WindowConfig& config) {
    // A duplicate label returns null and leaves the existing window untouched.
    if (windows_.contains(config.label)) return nullptr;
    // Pages of the app origin and their blob: addresses share the main page's
    // web process; web pages get one of their own.
    const bool web_page = config.url.starts_with("http://") || config.url.starts_with("https://");
    Window* main = window(context_.config.main_window.label);
    // While the main window does not yet exist (as when it is itself being created), the new view
    // gets no related view.
    auto created = std::make_unique<Window>(*this, config, main && !web_page ? main->view() : nullptr);
    Window* result = created.get();
    windows_.emplace(config.label, std::move(created));
    return result;
}

void App::forget_window(const std::string& label) {
    auto it = windows_.find(label);
    if (it == windows_.end()) return;
    // The window is kept alive until this function returns, after its entry and its listeners are
    // gone.
    auto closing = std::move(it->second);
    windows_.erase(it);
    std::erase_if(listeners_, [&](const auto& entry) { return entry.second.window == label; });
    // Closing the last window ends the process with status 0.
    if (windows_.empty()) exit(0);
}

std::optional<std::string> App::app_url(std::string_view url) const {
    if (url.find("://") != std::string_view::npos || url.starts_with("blob:") || url.starts_with("data:")) return std::string(url);
    while (url.starts_with('/')) url.remove_prefix(1);
    return "app://localhost/" + std::string(url);
}

void App::send(const std::string& window_label, long long callback, const Json& payload) {
    Window* target = window(window_label);
    if (!target) return;
    std::string script = "window.__desktopShell&&window.__desktopShell.__dispatch(" + std::to_string(callback) + "," +
                         payload.dump(-1, ' ', false, Json::error_handler_t::replace) + ")";
    // No callback is given, so the result is never awaited or checked.
    webkit_web_view_evaluate_javascript(target->view(), script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

long long App::listen(const std::string& event, const std::string& window_label, long long callback) {
    // Ids only increase and are never reused within a run.
    long long id = next_listener_++;
    listeners_[id] = Listener{event, window_label, callback};
    return id;
}

void App::unlisten(long long event_id) { listeners_.erase(event_id); }

void App::emit(const std::string& event, const Json& payload, const std::optional<std::string>& target) {
    std::vector<std::pair<long long, Listener>> matching;
    for (const auto& [id, listener] : listeners_)
        if (listener.event == event && (!target || listener.window == *target)) matching.emplace_back(id, listener);
    for (const auto& [id, listener] : matching)
        send(listener.window, listener.callback, Json{{"event", event}, {"id", id}, {"payload", payload}});
}

void App::allow_path(const std::string& normal_path) {
    // The set is read and written only under picked_mutex_, so callers on any thread see one
    // consistent set.
    std::lock_guard lock(picked_mutex_);
    picked_paths_.insert(normal_path);
}

bool App::path_picked(const std::string& normal_path) const {
    std::lock_guard lock(picked_mutex_);
    return picked_paths_.contains(normal_path);
}

void App::post(std::function<void()> task) {
    auto owned = std::make_unique<std::function<void()>>(std::move(task));
    // A null context means the default main context. GLib runs the task at once when the caller
    // already owns that context, and otherwise queues it; the destroy notify frees the function in
    // either case.
    g_main_context_invoke_full(
        nullptr, G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        owned.release(), [](gpointer data) { std::unique_ptr<std::function<void()>>(static_cast<std::function<void()>*>(data)); });
}

void App::spawn(std::function<void()> task) { pool_->push(std::move(task)); }

std::optional<std::string> App::add_tray(tray::Options options) {
    auto built = tray::create(std::move(options), context_.config.identifier);
    // On an invalid option the message is returned and no icon is kept.
    if (auto* error = std::get_if<std::string>(&built)) return *error;
    trays_.push_back(std::move(std::get<std::unique_ptr<tray::TrayIcon>>(built)));
    return std::nullopt;
}

void App::exit(int status) {
    trays_.clear();
    // With windows_ emptied before any close, forget_window finds no entry for a closing window,
    // so it cannot call exit again.
    auto closing = std::move(windows_);
    windows_.clear();
    for (auto& [label, window] : closing) window->close();
    std::fflush(stdout);
    std::fflush(stderr);
    // _Exit skips atexit handlers and static destructors, which is why the streams are flushed by
    // hand first.
    std::_Exit(status);
}

std::string App::restart() {
    std::string path = executable_;
    // The new instance is started with only the executable path, none of this run's arguments.
    char* argv[] = {path.data(), nullptr};
    GError* raw = nullptr;
    if (!g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &raw)) {
        GErrorPtr error(raw);
        return std::string("cannot start a new instance: ") + error->message;
    }
    exit(0);
}

}  // namespace shell
