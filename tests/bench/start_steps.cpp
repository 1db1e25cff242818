// Preloaded into a program under the start-up benchmark: notes when the
// start-up steps happen by wrapping the library calls that end or begin
// them, so the shipped binary is measured unchanged. Each process appends
// "<pid> <program> <step> <monotonic ms>" lines to $START_STEPS_LOG, the
// first time each step happens, and an "asset-served" line for every file
// served from the asset table; WebKit's helper processes inherit the
// preload and note when they are running.
#include <fcntl.h>
#include <gio/gio.h>
#include <gtk/gtk.h>
#include <time.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "preload.hpp"

namespace {

std::string program_name() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "?";
    path[n] = '\0';
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

void append(const char* step) {
    const char* log = std::getenv("START_STEPS_LOG");
    if (!log) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[512];
    const int length = std::snprintf(line, sizeof line, "%d %s %s %.3f\n", static_cast<int>(getpid()), program_name().c_str(), step,
                                     static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6);
    const int fd = open(log, O_WRONLY | O_APPEND | O_CREAT, 0600);
    if (fd < 0) return;
    (void)!write(fd, line, static_cast<std::size_t>(length));
    close(fd);
}

void note(const char* step) {
    static std::mutex mutex;
    static std::set<std::string> noted;
    std::lock_guard lock(mutex);
    if (noted.insert(step).second) append(step);
}

__attribute__((constructor)) void loaded() { note("loaded"); }

}  // namespace

extern "C" {

gboolean gtk_init_check(int* argc, char*** argv) {
    note("context-built");
    const gboolean opened = next_definition<decltype(&gtk_init_check)>("gtk_init_check")(argc, argv);
    note("gtk-started");
    return opened;
}

WebKitWebContext* webkit_web_context_new_with_website_data_manager(WebKitWebsiteDataManager* manager) {
    note("web-context-creation-began");
    return next_definition<decltype(&webkit_web_context_new_with_website_data_manager)>("webkit_web_context_new_with_website_data_manager")(
        manager);
}

// The host sets the cache model on the web context it has just made.
void webkit_web_context_set_cache_model(WebKitWebContext* context, WebKitCacheModel model) {
    note("web-context-created");
    next_definition<decltype(&webkit_web_context_set_cache_model)>("webkit_web_context_set_cache_model")(context, model);
}

void gtk_main() {
    note("event-loop-started");
    next_definition<decltype(&gtk_main)>("gtk_main")();
}

// The first thing the host makes for a window is its view's content manager.
WebKitUserContentManager* webkit_user_content_manager_new() {
    note("window-creation-began");
    return next_definition<decltype(&webkit_user_content_manager_new)>("webkit_user_content_manager_new")();
}

void webkit_web_view_load_uri(WebKitWebView* view, const gchar* uri) {
    note("navigation-requested");
    next_definition<decltype(&webkit_web_view_load_uri)>("webkit_web_view_load_uri")(view, uri);
}

void gtk_window_present(GtkWindow* window) {
    next_definition<decltype(&gtk_window_present)>("gtk_window_present")(window);
    note("window-presented");
}

GSubprocess* g_subprocess_launcher_spawnv(GSubprocessLauncher* launcher, const gchar* const* argv, GError** error) {
    if (argv && argv[0] && std::strstr(argv[0], "WebProcess")) note("web-process-launched");
    return next_definition<decltype(&g_subprocess_launcher_spawnv)>("g_subprocess_launcher_spawnv")(launcher, argv, error);
}

void webkit_uri_scheme_request_finish_with_response(WebKitURISchemeRequest* request, WebKitURISchemeResponse* response) {
    note("first-asset-served");
    // Every file of the client, to count the requests a start makes (the
    // bridge's calls use another scheme).
    if (std::strcmp(webkit_uri_scheme_request_get_scheme(request), "app") == 0) append("asset-served");
    next_definition<decltype(&webkit_uri_scheme_request_finish_with_response)>("webkit_uri_scheme_request_finish_with_response")(request,
                                                                                                                                 response);
}

}  // extern "C"
