/*
 * Program entry: starts libsodium, parses the command-line options, then prints usage, resets one
 * login's password or runs the cloud service. An invalid_argument exits with 2 and prints only its
 * message; any other exception exits with 1 behind the program name.
 */
#include <sodium.h>

#include <iostream>
#include <stdexcept>

#include "cloud/app/cloud_app.hpp"
#include "cloud/app/password_reset.hpp"

int main(int argc, char** argv) {
    try {
        // Fails early here so that nothing runs on a library that could not start.
        if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
        const auto options = cloud::app::parse_options({argv + 1, argv + argc});
        if (options.help) {
            std::cout << cloud::app::usage() << std::endl;
        } else if (!options.reset_password_login.empty()) {
            cloud::app::reset_password(options, std::cout);
        } else {
            cloud::app::run_cloud(options);
        }
        return 0;
    } catch (const std::invalid_argument& problem) {
        std::cerr << problem.what() << std::endl;
        return 2;
    } catch (const std::exception& problem) {
        std::cerr << "pelor-cloud: " << problem.what() << std::endl;
        return 1;
    }
}
