#include "cloud/app/cloud_app.hpp"

#include <deployment_settings.hpp>

#include <iostream>
#include <stdexcept>
#include <thread>

#include "cloud/actions/areas.hpp"
#include "cloud/actions/dispatch.hpp"
#include "cloud/app/first_start.hpp"
#include "cloud/app/routes.hpp"
#include "cloud/functions/platform_objects.hpp"
#include "cloud/parties/party_links.hpp"

namespace cloud::app {
namespace {

constexpr std::int64_t access_token_lifetime_ms = 24LL * 60 * 60 * 1000;
// An idle keep-alive connection holds a worker until it times out, and the
// web view opens a new connection for every call: many workers, short waits.
constexpr std::size_t worker_threads = 64;
constexpr time_t keep_alive_seconds = 2;

std::unique_ptr<httplib::Server> make_server(bool tls, const Options& options) {
    if (!tls) return std::make_unique<httplib::Server>();
    auto server = std::make_unique<httplib::SSLServer>(options.certificate.c_str(), options.private_key.c_str());
    if (!server->is_valid()) {
        throw std::runtime_error("cannot load the TLS certificate " + options.certificate.string() + " and key " + options.private_key.string());
    }
    return server;
}

// Answers are small and many: without TCP_NODELAY each one can wait for a
// delayed acknowledgement.
void tune(httplib::Server& server) {
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(10000);
    server.set_keep_alive_timeout(keep_alive_seconds);
    // The server takes ownership of the queue it is handed.
    server.new_task_queue = [] { return std::make_unique<httplib::ThreadPool>(worker_threads).release(); };
    server.set_payload_max_length(storage::max_upload_bytes + 1024 * 1024);
}

int bind(httplib::Server& server, const std::string& address, int port, const char* what) {
    const int bound = port == 0 ? server.bind_to_any_port(address) : (server.bind_to_port(address, port) ? port : -1);
    if (bound <= 0) throw std::runtime_error(std::string{"cannot listen for the "} + what + " on " + address + ":" + std::to_string(port));
    return bound;
}

functions::Functions cloud_functions(const actions::Registry& registry, Services& services) {
    functions::Functions functions;
    functions.add("pelor-app", actions::action_function(registry, services));
    functions.add("pelor-common", actions::action_function(registry, services));
    functions.add("uni-id-co", functions::identity_object(services));
    functions.add("uni-captcha-co", functions::captcha_object(services));
    functions.add("uni-stat-receiver", functions::stat_receiver(services));
    return functions;
}

void announce_first_start(Services& services) {
    if (const auto admin = prepare_first_start(services)) {
        std::cout << "administrator login: " << admin->username << "\n"
                  << "administrator password: " << admin->password << "\n"
                  << "(shown only this once)" << std::endl;
    }
}

}  // namespace

void run_cloud(const Options& options) {
    std::filesystem::create_directories(options.data_dir);
    db::Store store{(options.data_dir / "cloud.sqlite3").string()};
    identity::ConsoleSmsSender sms;
    Services services{store, system_now_ms, sms, std::string{deployment::cloud_sms_test_code}};
    parties::add_party_usage(services.usage);

    const auto registry = actions::all_actions();
    const auto functions = cloud_functions(registry, services);

    storage::Uploads uploads{store, options.data_dir / "files", system_now_ms};
    gateway::AccessTokens access_tokens{access_token_lifetime_ms};
    gateway::Gateway gateway{{std::string{deployment::cloud_space_id}, std::string{deployment::cloud_client_secret}}, access_tokens, functions,
                             uploads, system_now_ms};

    const bool gateway_tls = options.listen_beyond_loopback;
    const std::string address = options.listen_beyond_loopback ? "0.0.0.0" : "127.0.0.1";
    const std::string public_host = options.listen_beyond_loopback ? std::string{deployment::cloud_host} : "127.0.0.1";

    auto gateway_server = make_server(gateway_tls, options);
    auto storage_server = make_server(true, options);
    for (auto* server : {gateway_server.get(), storage_server.get()}) {
        tune(*server);
        allow_cross_origin(*server);
    }
    add_gateway_routes(*gateway_server, gateway, options.web_dir);
    add_storage_routes(*storage_server, uploads);
    const int gateway_port = bind(*gateway_server, address, options.gateway_port, "gateway");
    const int storage_port = bind(*storage_server, address, options.storage_port, "file storage");
    uploads.set_public_host(public_host + ":" + std::to_string(storage_port));

    announce_first_start(services);
    std::cout << "gateway listening on " << (gateway_tls ? "https://" : "http://") << public_host << ":" << gateway_port << "\n"
              << "storage listening on https://" << public_host << ":" << storage_port << std::endl;

    std::thread storage_thread{[&] { storage_server->listen_after_bind(); }};
    gateway_server->listen_after_bind();
    storage_server->stop();
    storage_thread.join();
}

}  // namespace cloud::app
