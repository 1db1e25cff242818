#include <sodium.h>

#include <iostream>
#include <stdexcept>

#include "cloud/app/cloud_app.hpp"

int main(int argc, char** argv) {
    try {
        if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
        cloud::app::run_cloud(cloud::app::parse_options({argv + 1, argv + argc}));
        return 0;
    } catch (const std::invalid_argument& problem) {
        std::cerr << problem.what() << std::endl;
        return 2;
    } catch (const std::exception& problem) {
        std::cerr << "pelor-cloud: " << problem.what() << std::endl;
        return 1;
    }
}
