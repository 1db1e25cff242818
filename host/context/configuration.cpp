/*
 * Assembles the fixed shell configuration: product identity, an undecorated centred main window,
 * the pattern for links that may be opened, updater endpoints and key from the deployment
 * settings, and a TLS pin for the cloud host.
 */
#include <deployment_settings.hpp>

#include "cloud_certificate.hpp"
#include "host/context.hpp"

namespace host {

shell::Config configuration() {
    shell::Config config;
    config.product_name = "VantroV2.0";
    config.version = HOST_VERSION;
    config.identifier = "com.ovtk.vtrpcapp";
    config.main_window = shell::WindowConfig{
        .label = "main",
        .url = "index.html",
        .title = "VantroV2.0",
        .width = 1280,
        .height = 800,
        .min_width = 700,
        .min_height = 500,
        .center = true,
        .decorations = false,
    };
    config.shell_open_pattern = R"(^[a-zA-Z][a-zA-Z0-9+\-.]*:\/\/[^\s]+)";
    config.updater.endpoints.assign(deployment::updater_endpoints.begin(), deployment::updater_endpoints.end());
    config.updater.pubkey = deployment::updater_pubkey;
    config.updater.insecure_transport = true;
    // An empty embedded certificate adds no pin, so the cloud host then gets no extra trust.
    if (!cloud_certificate_pem.empty())
        config.tls_pins.push_back({std::string(deployment::cloud_host), std::string(cloud_certificate_pem)});
    return config;
}

}  // namespace host
