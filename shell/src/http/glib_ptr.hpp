#pragma once
// Owning pointers for the GLib and GObject handles this library holds.
#include <glib-object.h>

#include <memory>

namespace shell::http::detail {

template <auto release>
struct Release {
    template <class T>
    void operator()(T* handle) const {
        release(handle);
    }
};

template <class T>
using ObjectPtr = std::unique_ptr<T, Release<g_object_unref>>;
using ErrorPtr = std::unique_ptr<GError, Release<g_error_free>>;
using UriPtr = std::unique_ptr<GUri, Release<g_uri_unref>>;
using BytesPtr = std::unique_ptr<GBytes, Release<g_bytes_unref>>;
using TextPtr = std::unique_ptr<char, Release<g_free>>;

// Makes a fresh GMainContext the calling thread's default while it lives, so
// that libsoup attaches nothing to the main loop's context.
class PrivateContext {
public:
    PrivateContext() : context_(g_main_context_new()) { g_main_context_push_thread_default(context_); }
    ~PrivateContext() {
        g_main_context_pop_thread_default(context_);
        g_main_context_unref(context_);
    }
    PrivateContext(const PrivateContext&) = delete;
    PrivateContext& operator=(const PrivateContext&) = delete;

private:
    GMainContext* context_;
};

}  // namespace shell::http::detail
