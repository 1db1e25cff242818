/*
 * Turns command-line arguments into Options, starting from the deployment defaults. Every option
 * except --help and --listen-all takes the next argument as its value. --help returns at once,
 * before later arguments or --data are checked. An unknown option, a missing value, a bad port or
 * an unreadable key file throws invalid_argument carrying the usage text.
 */
#include "cloud/app/options.hpp"

#include <deployment_settings.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "cloud/text.hpp"

namespace cloud::app {
namespace {

constexpr std::string_view usage_text =
    "usage: pelor-cloud --data DIR [--web DIR] [--gateway-port N] [--storage-port N] [--cert FILE] [--key FILE] [--listen-all]"
    " [--print-relay-url URL] [--print-relay-key-file FILE] [--logistics-url URL] [--logistics-key-file FILE]\n"
    "       pelor-cloud --data DIR --reset-password LOGIN   (prints a new password for LOGIN once and ends its sessions)\n"
    "       pelor-cloud --help";

// Relative defaults are relative to the checkout, wherever we are started.
std::filesystem::path checkout_file(std::string_view relative) {
    const std::filesystem::path path{std::string{relative}};
    // For example, a relative "certs/cloud.pem" becomes CLOUD_CHECKOUT_DIR/certs/cloud.pem, while
    // an absolute path is kept as given.
    return path.is_absolute() ? path : std::filesystem::path{CLOUD_CHECKOUT_DIR} / path;
}

int port_of(const std::string& text) {
    std::size_t used = 0;
    int port = -1;
    try {
        // stoi throws on text without digits or on overflow; resetting used to 0 makes the check
        // below reject it.
        port = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // "80x" stops after two characters and is rejected; a leading space is skipped by stoi and
    // accepted. Port 0 passes, and binding then lets the system pick a port.
    if (used != text.size() || port < 0 || port > 65535)
        throw std::invalid_argument(std::string{"bad port "} + text + "\n" + std::string{usage_text});
    return port;
}

// The key is read from a file, so it never shows in the process list.
std::string key_from_file(const std::string& path) {
    std::ifstream file{path};
    if (!file) throw std::invalid_argument("cannot read " + path + "\n" + std::string{usage_text});
    std::stringstream text;
    text << file.rdbuf();
    // Trimmed, so the newline at the end of a key file is not part of the key.
    return trimmed(text.str());
}

}  // namespace

Options parse_options(const std::vector<std::string>& arguments) {
    Options options{.gateway_port = static_cast<int>(deployment::cloud_gateway_port),
                    .storage_port = static_cast<int>(deployment::cloud_storage_port),
                    .certificate = checkout_file(deployment::cloud_certificate),
                    .private_key = checkout_file(deployment::cloud_private_key),
                    .listen_beyond_loopback = deployment::cloud_listen_beyond_loopback,
                    .print_relay_url = std::string{deployment::cloud_print_relay_url},
                    .print_relay_key = std::string{deployment::cloud_print_relay_key},
                    .logistics_url = std::string{deployment::logistics_platform_url},
                    .logistics_key = std::string{deployment::logistics_platform_key}};
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Returns before any later argument is parsed, even an invalid one.
        if (name == "--help") {
            options.help = true;
            return options;
        }
        if (name == "--listen-all") {
            options.listen_beyond_loopback = true;
            continue;
        }
        // An option that needs a value but comes last fails here.
        if (i + 1 >= arguments.size()) throw std::invalid_argument(name + " needs a value\n" + std::string{usage_text});
        // The next argument is consumed as the value, even one that itself starts with "--".
        const std::string& value = arguments[++i];
        if (name == "--data")
            options.data_dir = value;
        else if (name == "--web")
            options.web_dir = value;
        else if (name == "--gateway-port")
            options.gateway_port = port_of(value);
        else if (name == "--storage-port")
            options.storage_port = port_of(value);
        else if (name == "--cert")
            options.certificate = value;
        else if (name == "--key")
            options.private_key = value;
        else if (name == "--print-relay-url")
            options.print_relay_url = value;
        else if (name == "--reset-password")
            options.reset_password_login = value;
        else if (name == "--print-relay-key-file")
            options.print_relay_key = key_from_file(value);
        else if (name == "--logistics-url")
            options.logistics_url = value;
        else if (name == "--logistics-key-file")
            options.logistics_key = key_from_file(value);
        else
            throw std::invalid_argument("unknown option " + name + "\n" + std::string{usage_text});
    }
    // Checked only after every argument is parsed, so --data may come anywhere.
    if (options.data_dir.empty()) throw std::invalid_argument(std::string{"--data is required\n"} + std::string{usage_text});
    return options;
}

std::string_view usage() { return usage_text; }

}  // namespace cloud::app
