// Preloaded into the host (and so into the web processes it starts) under the
// bridge benchmark: time-stamps, on the one clock every process shares
// (CLOCK_MONOTONIC, µs), each leg of an ipc:// round trip. Each process
// appends lines "<event> <µs> <a> <b>" to $BRIDGE_PROBE_LOG.<name>.<pid>:
//   E id      the host's ipc:// handler entered
//   F id      our answer handed to WebKit
//   D id      one of WebKit's reads of the answer's stream completed
//   S fd len  a message sent on a socket (WebKit's IPC between processes)
//   R fd len  a message received on a socket
// $BRIDGE_PROBE_EVENTS, when set, lists the only events to record (e.g. "E"
// to time each call's period without the cost of tracing every message).
#include <fcntl.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cerrno>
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

struct PendingRead {
    GAsyncReadyCallback callback;
    gpointer data;
    long id;
};

std::mutex mutex;
// Requests, the responses and streams made for them, by their call's id.
std::unordered_map<const void*, long> calls;
std::unordered_map<const void*, const void*> response_streams;
long next_call = 1;

double now_us() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

bool wanted(char event) {
    static const char* const events = std::getenv("BRIDGE_PROBE_EVENTS");
    return !events || std::strchr(events, event);
}

void record(char event, long a, long b = 0) {
    if (!wanted(event)) return;
    static const int fd = [] {
        const char* log = std::getenv("BRIDGE_PROBE_LOG");
        if (!log) return -1;
        char path[4096];
        std::snprintf(path, sizeof path, "%s.%s.%d", log, program_invocation_short_name, getpid());
        return open(path, O_WRONLY | O_APPEND | O_CREAT, 0600);
    }();
    if (fd < 0) return;
    char line[80];
    const int length = std::snprintf(line, sizeof line, "%c %.1f %ld %ld\n", event, now_us(), a, b);
    (void)!write(fd, line, static_cast<std::size_t>(length));
}

long call_of(const void* key) {
    std::lock_guard lock(mutex);
    auto it = calls.find(key);
    return it == calls.end() ? 0 : it->second;
}

// A stream's address may come back for another request once it is freed.
void forget(gpointer, GObject* stream) {
    std::lock_guard lock(mutex);
    calls.erase(stream);
}

void timed(WebKitURISchemeRequest* request, gpointer data) {
    long id;
    {
        std::lock_guard lock(mutex);
        id = next_call++;
        calls[request] = id;
    }
    record('E', id);
    auto* wrapped = static_cast<Wrapped*>(data);
    wrapped->callback(request, wrapped->data);
}

void read_done(GObject* source, GAsyncResult* result, gpointer data) {
    auto* pending = static_cast<PendingRead*>(data);
    record('D', pending->id);
    pending->callback(source, result, pending->data);
    delete pending;
}

}  // namespace

extern "C" {

void webkit_web_context_register_uri_scheme(WebKitWebContext* context, const gchar* scheme, WebKitURISchemeRequestCallback callback,
                                            gpointer data, GDestroyNotify destroy) {
    auto real = next_definition<decltype(&webkit_web_context_register_uri_scheme)>("webkit_web_context_register_uri_scheme");
    if (std::strcmp(scheme, "ipc") != 0) return real(context, scheme, callback, data, destroy);
    real(context, scheme, timed, new Wrapped{callback, data}, nullptr);
}

WebKitURISchemeResponse* webkit_uri_scheme_response_new(GInputStream* stream, gint64 length) {
    auto* response = next_definition<decltype(&webkit_uri_scheme_response_new)>("webkit_uri_scheme_response_new")(stream, length);
    std::lock_guard lock(mutex);
    response_streams[response] = stream;
    return response;
}

void webkit_uri_scheme_request_finish_with_response(WebKitURISchemeRequest* request, WebKitURISchemeResponse* response) {
    long id = 0;
    {
        std::lock_guard lock(mutex);
        const void* stream = response_streams[response];
        response_streams.erase(response);
        if (auto it = calls.find(request); it != calls.end()) {
            id = it->second;
            calls.erase(it);
            calls[stream] = id;
            g_object_weak_ref(G_OBJECT(const_cast<void*>(stream)), forget, nullptr);
        }
    }
    if (id) record('F', id);
    next_definition<decltype(&webkit_uri_scheme_request_finish_with_response)>("webkit_uri_scheme_request_finish_with_response")(request,
                                                                                                                                 response);
}

void g_input_stream_read_async(GInputStream* stream, void* buffer, gsize count, int priority, GCancellable* cancellable,
                               GAsyncReadyCallback callback, gpointer data) {
    auto real = next_definition<decltype(&g_input_stream_read_async)>("g_input_stream_read_async");
    const long id = call_of(stream);
    if (!id) return real(stream, buffer, count, priority, cancellable, callback, data);
    real(stream, buffer, count, priority, cancellable, read_done, new PendingRead{callback, data, id});
}

ssize_t sendmsg(int fd, const msghdr* message, int flags) {
    const ssize_t sent = next_definition<decltype(&sendmsg)>("sendmsg")(fd, message, flags);
    if (sent > 0) record('S', fd, sent);
    return sent;
}

ssize_t recvmsg(int fd, msghdr* message, int flags) {
    const ssize_t received = next_definition<decltype(&recvmsg)>("recvmsg")(fd, message, flags);
    if (received > 0) record('R', fd, received);
    return received;
}

}  // extern "C"
