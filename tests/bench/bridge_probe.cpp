// Preloaded into the host under the bridge benchmark: wraps the handler the
// host registers for ipc:// and notes, per request, the microseconds from
// the handler's start to the answer handed back to WebKit (our share of a
// round trip; the rest is WebKit's). Appends one number a line to
// $BRIDGE_PROBE_LOG.
#include <fcntl.h>
#include <time.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "preload.hpp"

namespace {

struct Wrapped {
    WebKitURISchemeRequestCallback callback;
    gpointer data;
};

std::mutex mutex;
std::unordered_map<WebKitURISchemeRequest*, double> started;

double now_us() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

void record(double us) {
    static const int fd = [] {
        const char* log = std::getenv("BRIDGE_PROBE_LOG");
        return log ? open(log, O_WRONLY | O_APPEND | O_CREAT, 0600) : -1;
    }();
    if (fd < 0) return;
    char line[32];
    const int length = std::snprintf(line, sizeof line, "%.1f\n", us);
    (void)!write(fd, line, static_cast<std::size_t>(length));
}

void timed(WebKitURISchemeRequest* request, gpointer data) {
    auto* wrapped = static_cast<Wrapped*>(data);
    {
        std::lock_guard lock(mutex);
        started[request] = now_us();
    }
    wrapped->callback(request, wrapped->data);
}

}  // namespace

extern "C" {

void webkit_web_context_register_uri_scheme(WebKitWebContext* context, const gchar* scheme, WebKitURISchemeRequestCallback callback,
                                            gpointer data, GDestroyNotify destroy) {
    auto real = next_definition<decltype(&webkit_web_context_register_uri_scheme)>("webkit_web_context_register_uri_scheme");
    if (std::strcmp(scheme, "ipc") != 0) return real(context, scheme, callback, data, destroy);
    real(context, scheme, timed, new Wrapped{callback, data}, nullptr);
}

void webkit_uri_scheme_request_finish_with_response(WebKitURISchemeRequest* request, WebKitURISchemeResponse* response) {
    double begun = -1;
    {
        std::lock_guard lock(mutex);
        if (auto it = started.find(request); it != started.end()) {
            begun = it->second;
            started.erase(it);
        }
    }
    const double handed_back = now_us();
    next_definition<decltype(&webkit_uri_scheme_request_finish_with_response)>("webkit_uri_scheme_request_finish_with_response")(request,
                                                                                                                                 response);
    if (begun >= 0) record(handed_back - begun);
}

}  // extern "C"
