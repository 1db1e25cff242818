// The two custom schemes of the web context: app:// serves the embedded
// assets, ipc:// carries one command call per request.
#pragma once

namespace shell {
class App;
}

namespace shell::bridge {

inline constexpr const char* app_origin = "app://localhost";

void register_app_scheme(App& app);
void register_ipc_scheme(App& app);

}  // namespace shell::bridge
