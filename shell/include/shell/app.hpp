// The running application: windows, command table, events, worker pool,
// tray icons and the process exits. Everything here lives on the main
// thread unless a member says otherwise.
#pragma once
#include <webkit2/webkit2.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shell/command.hpp"
#include "shell/context.hpp"
#include "shell/gptr.hpp"
#include "shell/scope.hpp"
#include "shell/tray.hpp"
#include "shell/window.hpp"

namespace shell {

struct WorkerPool;

class App {
public:
    App(Context context, std::vector<std::unique_ptr<Group>> groups, bool automation);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    const Context& context() const { return context_; }
    const Config& config() const { return context_.config; }
    WebKitWebContext* web_context() const { return web_context_.get(); }
    const scope::PathVariables& folders() const { return folders_; }
    bool automation() const { return automation_; }

    // Groups and their commands.
    template <typename T>
    T* group(std::string_view name) const {
        for (const auto& g : groups_)
            if (g->name() == name) return dynamic_cast<T*>(g.get());
        return nullptr;
    }
    void add_command(std::string key, Command command);
    const Command* command(std::string_view key) const;

    // Windows.
    Window* window(std::string_view label) const;
    Window* window_for(WebKitWebView* view) const;
    std::vector<std::string> window_labels() const;
    Window* create_window(const WindowConfig& config);
    void forget_window(const std::string& label);
    std::optional<std::string> app_url(std::string_view url) const;

    // Page callbacks (event handlers and channels), by the page's callback id.
    void send(const std::string& window, long long callback, const Json& payload);
    long long listen(const std::string& event, const std::string& window, long long callback);
    void unlisten(long long event_id);
    // Delivers to the listeners of `event`, or only those of window `target`.
    void emit(const std::string& event, const Json& payload, const std::optional<std::string>& target = std::nullopt);

    // Paths the user picked in a dialog join the file scope. Any thread.
    void allow_path(const std::string& normal_path);
    bool path_picked(const std::string& normal_path) const;

    // Threads: `post` runs on the main loop, `spawn` on the worker pool.
    static void post(std::function<void()> task);
    void spawn(std::function<void()> task);

    std::optional<std::string> add_tray(tray::Options options);

    // Ends the process after clean-up.
    [[noreturn]] void exit(int status);
    // Starts a new instance, then ends this one; returns only with the reason
    // when no new instance could be started, and this one keeps running.
    std::string restart();

private:
    struct Listener {
        std::string event;
        std::string window;
        long long callback;
    };

    void pin_certificates();

    Context context_;
    std::vector<std::unique_ptr<Group>> groups_;
    bool automation_;
    scope::PathVariables folders_;
    GObjectPtr<WebKitWebContext> web_context_;
    std::map<std::string, Command, std::less<>> commands_;
    std::map<std::string, std::unique_ptr<Window>, std::less<>> windows_;
    std::map<long long, Listener> listeners_;
    long long next_listener_ = 1;
    mutable std::mutex picked_mutex_;
    std::set<std::string> picked_paths_;
    std::unique_ptr<WorkerPool> pool_;
    std::vector<std::unique_ptr<tray::TrayIcon>> trays_;
    std::string executable_;
};

}  // namespace shell
