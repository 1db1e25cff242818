/*
 * Assembles and runs the local cloud. It opens the SQLite store under the data directory and
 * builds the services, sealing keys, print relay and logistics clients, the action registry and
 * the named cloud functions. It then sets up two HTTP servers, a gateway and a file storage, each
 * tuned, guarded, routed and bound. The host and origin lists the guards read are filled only
 * after binding, because the real ports are known only then. Storage listens on its own thread
 * while the gateway blocks the calling thread; when the gateway stops, storage is stopped and
 * joined.
 */
#include "cloud/app/cloud_app.hpp"

#include <deployment_settings.hpp>

#include <malloc.h>
#include <sys/socket.h>

#include <functional>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "cloud/actions/areas.hpp"
#include "cloud/actions/dispatch.hpp"
#include "cloud/app/first_start.hpp"
#include "cloud/app/guarded_server.hpp"
#include "cloud/app/routes.hpp"
#include "cloud/crypto/secret_box.hpp"
#include "cloud/logistics/platform.hpp"
#include "cloud/printing/relay.hpp"
#include "cloud/functions/platform_objects.hpp"

namespace cloud::app {
namespace {

// 24 × 60 × 60 × 1000 = 86,400,000 ms, one day.
constexpr std::int64_t access_token_lifetime_ms = 24LL * 60 * 60 * 1000;
constexpr std::size_t access_token_capacity = 20'000;
constexpr time_t keep_alive_seconds = 2;
// The largest genuine calls are parked drafts and print templates of up to
// 2 MB, which escaping and the envelope roughly double, and imports.
constexpr std::size_t gateway_body_limit = 8 * 1024 * 1024;
// One megabyte above the largest upload the storage accepts.
constexpr std::size_t storage_body_limit = storage::max_upload_bytes + 1024 * 1024;

// Keeps the bind call of the concrete GuardedServer type, which the plain httplib::Server pointer
// no longer reaches.
struct Listener {
    std::unique_ptr<httplib::Server> server;
    std::function<int(const std::string&, int)> bind;
};

template <class Server, class... Args>
Listener make_listener(Args&&... args) {
    // Every server gets default ConnectionLimits; any further arguments, such as the TLS
    // certificate and key paths, go to the server's constructor.
    auto server = std::make_unique<Server>(ConnectionLimits{}, std::forward<Args>(args)...);
    // The raw pointer captured by the bind callback stays valid for as long as the unique_ptr in
    // the same Listener holds the server.
    auto* guarded = server.get();
    return {std::move(server), [guarded](const std::string& address, int port) { return guarded->bind_guarded(address, port); }};
}

Listener make_server(bool tls, const Options& options) {
    if (!tls) return make_listener<PlainServer>();
    auto listener = make_listener<TlsServer>(options.certificate.c_str(), options.private_key.c_str());
    // A certificate or key that cannot be loaded leaves the server invalid; throwing here stops
    // startup instead of listening with an unusable TLS server.
    if (!listener.server->is_valid()) {
        throw std::runtime_error("cannot load the TLS certificate " + options.certificate.string() + " and key " +
                                 options.private_key.string());
    }
    return listener;
}

// The library's default shares the port (SO_REUSEPORT), so a second cloud
// started on a taken port would silently take half of the first one's
// connections; SO_REUSEADDR alone still allows a quick restart.
void bind_exclusively(socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

// Answers are small and many: without TCP_NODELAY each one can wait for a
// delayed acknowledgement.
void tune(httplib::Server& server) {
    server.set_socket_options(bind_exclusively);
    server.set_tcp_nodelay(true);
    // At most 10000 requests per connection; the guarded serve loop treats the last one as
    // closing.
    server.set_keep_alive_max_count(10000);
    server.set_keep_alive_timeout(keep_alive_seconds);
}

int bind(Listener& listener, const std::string& address, int port, const char* what) {
    // The callback returns the port actually bound, which for a requested port of 0 is one the
    // system picked; zero or less means failure.
    const int bound = listener.bind(address, port);
    if (bound <= 0) throw std::runtime_error(std::string{"cannot listen for the "} + what + " on " + address + ":" + std::to_string(port));
    return bound;
}

std::vector<std::string> hosts_of(const std::vector<std::string>& names, int port) {
    std::vector<std::string> hosts;
    for (const auto& name : names) hosts.push_back(name + ":" + std::to_string(port));
    return hosts;
}

// Both "pelor-app" and "pelor-common" dispatch into the same action registry, each through its own
// function object.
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
    // Credentials come back only when the store had no user yet, so this prints at most once per
    // database.
    if (const auto admin = prepare_first_start(services)) {
        std::cout << "administrator login: " << admin->username << "\n"
                  << "administrator password: " << admin->password << "\n"
                  << "(shown only this once)" << std::endl;
    }
}

// Large buffers (request bodies, answers) go straight to the system and back
// when freed, and a thread per connection does not mean an arena each.
void bound_allocator() {
    // Allocations of 256 KiB or more are mapped separately, and at most 8 malloc arenas exist
    // however many connection threads run.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_ARENA_MAX, 8);
}

}  // namespace

void run_cloud(const Options& options) {
    bound_allocator();
    std::filesystem::create_directories(options.data_dir);
    // Declared first so it is destroyed last, after everything below that uses it.
    db::Store store{(options.data_dir / "cloud.sqlite3").string()};
    identity::ConsoleSmsSender sms;
    Services services{store, system_now_ms, sms, std::string{deployment::cloud_sms_test_code}};
    actions::add_area_rules(services);

    const auto sealing_keys = crypto::SecretBox::from_key_file(options.data_dir / "sealing.key");
    const auto print_relay = printing::http_relay({options.print_relay_url, options.print_relay_key});
    const auto logistics_platform = logistics::http_platform(options.logistics_url, options.logistics_key);
    const auto registry =
        actions::all_actions({*print_relay, sealing_keys}, {*logistics_platform, sealing_keys, std::string{deployment::cainiao_app_key}});
    const auto functions = cloud_functions(registry, services);

    storage::Uploads uploads{store, options.data_dir / "files", system_now_ms};
    // The base is read lazily through the captured reference because the public host is set only
    // after the storage port is bound.
    services.storage = {uploads.root(), [&uploads] { return uploads.public_base(); }};
    gateway::AccessTokens access_tokens{access_token_lifetime_ms, access_token_capacity};
    gateway::Gateway gateway{{std::string{deployment::cloud_space_id}, std::string{deployment::cloud_client_secret}},
                             access_tokens,
                             functions,
                             uploads,
                             system_now_ms};

    // The gateway uses TLS only when it listens beyond loopback, while storage always uses TLS.
    const bool gateway_tls = options.listen_beyond_loopback;
    const std::string address = options.listen_beyond_loopback ? "0.0.0.0" : "127.0.0.1";
    const std::string public_host = options.listen_beyond_loopback ? std::string{deployment::cloud_host} : "127.0.0.1";
    std::vector<std::string> host_names{"127.0.0.1", "localhost"};
    if (options.listen_beyond_loopback) host_names.push_back(std::string{deployment::cloud_host});

    auto gateway_server = make_server(gateway_tls, options);
    auto storage_server = make_server(true, options);
    ServedAddresses gateway_served;
    ServedAddresses storage_served;
    tune(*gateway_server.server);
    tune(*storage_server.server);
    // The guards keep references to these ServedAddresses, which are still empty here and filled
    // below before any listening starts.
    guard_requests(*gateway_server.server, gateway_served, gateway_body_limit, answer_gateway_rejection);
    guard_requests(*storage_server.server, storage_served, storage_body_limit, answer_http_rejection);
    add_gateway_routes(*gateway_server.server, gateway, options.web_dir);
    add_storage_routes(*storage_server.server, uploads);
    const int gateway_port = bind(gateway_server, address, options.gateway_port, "gateway");
    const int storage_port = bind(storage_server, address, options.storage_port, "file storage");
    // The bound port, not the requested one, so a port of 0 still yields a usable public address.
    uploads.set_public_host(public_host + ":" + std::to_string(storage_port));

    gateway_served.hosts = hosts_of(host_names, gateway_port);
    storage_served.hosts = hosts_of(host_names, storage_port);
    gateway_served.origins = {"app://localhost"};
    for (const auto& host : gateway_served.hosts) gateway_served.origins.push_back((gateway_tls ? "https://" : "http://") + host);
    // Storage accepts the same origins as the gateway, not origins built from its own host names.
    storage_served.origins = gateway_served.origins;

    announce_first_start(services);
    std::cout << "gateway listening on " << (gateway_tls ? "https://" : "http://") << public_host << ":" << gateway_port << "\n"
              << "storage listening on https://" << public_host << ":" << storage_port << std::endl;

    // The thread captures locals by reference; the join below keeps them alive until it ends.
    std::thread storage_thread{[&] { storage_server.server->listen_after_bind(); }};
    // Blocks until the gateway server stops.
    gateway_server.server->listen_after_bind();
    // Storage is stopped only after the gateway returns, so its thread can leave listen_after_bind
    // and be joined.
    storage_server.server->stop();
    storage_thread.join();
}

}  // namespace cloud::app
