// What the host hands to the shell: configuration, default window icon,
// embedded assets and command grants. Built once, never changed.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "shell/acl.hpp"
#include "shell/assets.hpp"

namespace shell {

struct WindowConfig {
    std::string label;
    std::string url;  // relative to the app origin, or an absolute address
    std::string title;
    int width = 800;
    int height = 600;
    int min_width = 0;
    int min_height = 0;
    bool center = false;
    bool decorations = true;
    bool resizable = true;
    bool visible = true;
    bool always_on_top = false;
};

struct UpdaterConfig {
    std::vector<std::string> endpoints;
    std::string pubkey;
    bool insecure_transport = false;
};

// A certificate the web view trusts for exactly one host.
struct TlsPin {
    std::string host;
    std::string pem;
};

struct Config {
    std::string product_name;
    std::string version;
    std::string identifier;
    WindowConfig main_window;
    std::string shell_open_pattern;
    UpdaterConfig updater;
    std::vector<TlsPin> tls_pins;
};

struct Icon {
    int width = 0;
    int height = 0;
    std::string_view rgba;  // width * height * 4 bytes
};

struct Context {
    Config config;
    Icon default_icon;
    assets::Table assets;
    acl::Table grants;
};

}  // namespace shell
