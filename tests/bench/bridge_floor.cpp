// The bridge benchmark's yardstick: the least a GTK 3 + WebKitGTK 4.1
// program pays for one custom-scheme round trip. A window whose web view
// (set up as the host's: no hardware acceleration) loads a blank page from
// app://, which POSTs JSON to ipc:// 1,000 times per round, as the client's
// invoke() does, and an ipc:// handler that answers a constant at once.
// Prints the mean µs per call of each round, then exits.
//   bench_bridge_floor [rounds=3]
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* page_template = R"html(<!doctype html><meta charset="utf-8"><script>
const call = () => fetch('ipc://localhost/plugin%3Aapp%7Cversion',
  { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: '{}' }).then((r) => r.json());
(async () => {
  const rounds = [];
  for (let round = 0; round < ROUNDS; round++) {
    for (let k = 0; k < 50; k++) await call();
    const start = performance.now();
    for (let k = 0; k < 1000; k++) await call();
    rounds.push(Math.round(performance.now() - start));
  }
  fetch('ipc://localhost/done', { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(rounds) });
})();
</script>)html";

// Filled from page_template in main before the view loads, since on_app serves it.
std::string page;

void answer(WebKitURISchemeRequest* request, const char* mime, const std::string& body) {
    GBytes* bytes = g_bytes_new(body.data(), body.size());
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(body.size()));
    webkit_uri_scheme_response_set_content_type(response, mime);
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", mime);
    soup_message_headers_append(headers, "Access-Control-Allow-Origin", "app://localhost");
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

// Reads the whole request body synchronously, 4096 bytes at a time, until a read returns 0 or an
// error. A request with no body gives an empty string.
std::string body_of(WebKitURISchemeRequest* request) {
    std::string body;
    GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
    if (!stream) return body;
    char buffer[4096];
    gssize n;
    while ((n = g_input_stream_read(stream, buffer, sizeof buffer, nullptr, nullptr)) > 0) body.append(buffer, static_cast<std::size_t>(n));
    g_object_unref(stream);
    return body;
}

void on_ipc(WebKitURISchemeRequest* request, gpointer) {
    const std::string body = body_of(request);
    // The page's last POST carries the JSON array of round times. Printing it and exiting ends the
    // benchmark without closing the window.
    if (g_strcmp0(webkit_uri_scheme_request_get_path(request), "/done") == 0) {
        std::printf("%s\n", body.c_str());
        std::exit(0);
    }
    answer(request, "application/json", "\"1.0.0\"");
}

void on_app(WebKitURISchemeRequest* request, gpointer) { answer(request, "text/html", page); }

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    page = page_template;
    // Replaces the six-character placeholder with the first argument as given, which lands
    // unquoted in the script, or with 3 by default.
    page.replace(page.find("ROUNDS"), 6, argc > 1 ? argv[1] : "3");
    WebKitWebContext* context = webkit_web_context_get_default();
    webkit_web_context_register_uri_scheme(context, "app", on_app, nullptr, nullptr);
    webkit_web_context_register_uri_scheme(context, "ipc", on_ipc, nullptr, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    for (const char* scheme : {"app", "ipc"}) {
        webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
        webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
    }
    WebKitSettings* settings = webkit_settings_new();
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    // Built with g_object_new so the view uses the default context, which holds the scheme
    // handlers, and the settings without hardware acceleration.
    GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings", settings, nullptr));
    GtkWindow* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_default_size(window, 1280, 800);
    gtk_container_add(GTK_CONTAINER(window), view);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "app://localhost/index.html");
    gtk_widget_show_all(GTK_WIDGET(window));
    gtk_main();
}
