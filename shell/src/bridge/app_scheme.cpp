/*
 * Registers the app scheme, whose requests are answered from the bundled asset table through
 * assets::serve, with a 404 when nothing matches. The scheme is registered as secure and as
 * CORS-enabled in the context's security manager.
 */
#include "shell/app.hpp"
#include "shell/assets.hpp"
#include "response.hpp"
#include "schemes.hpp"

namespace shell::bridge {

namespace {

void serve_asset(WebKitURISchemeRequest* request, gpointer data) {
    const App& app = *static_cast<App*>(data);
    const char* path = webkit_uri_scheme_request_get_path(request);
    // A null path is served as an empty one, which resolves to the root index.
    auto found = assets::serve(app.context().assets, path ? path : "");
    if (!found) {
        finish(request, 404, "text/plain", "not found");
        return;
    }
    finish(request, 200, std::string(found->mime), std::move(found->body));
}

}  // namespace

void register_app_scheme(App& app) {
    WebKitWebContext* context = app.web_context();
    // The App is passed without a destroy notify, so it must outlive the web context's use of this
    // handler.
    webkit_web_context_register_uri_scheme(context, "app", serve_asset, &app, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, "app");
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "app");
}

}  // namespace shell::bridge
