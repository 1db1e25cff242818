#pragma once
// Command-line options of the local cloud; defaults come from the
// deployment settings.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cloud::app {

struct Options {
    std::filesystem::path data_dir{};
    std::optional<std::filesystem::path> web_dir{};
    int gateway_port = 0;
    int storage_port = 0;
    std::filesystem::path certificate;
    std::filesystem::path private_key;
    bool listen_beyond_loopback = false;
    // The print relay of the cloud printers; empty: cloud printing is off.
    std::string print_relay_url;
    std::string print_relay_key;
    // The logistics platform that issues waybills; empty: waybills are off.
    std::string logistics_url;
    std::string logistics_key;
    // `--help`: print the usage and stop.
    bool help = false;
    // `--reset-password LOGIN`: give that account a new password and stop.
    std::string reset_password_login;
};

// Throws std::invalid_argument with a usage text on a bad command line.
Options parse_options(const std::vector<std::string>& arguments);

// What the command line takes.
std::string_view usage();

}  // namespace cloud::app
