#pragma once
// An HTTP listener whose callers cannot starve one another: each connection
// is admitted against a total and a per-address limit, every request must
// arrive whole (headers and body) before its deadline, and each admitted
// connection runs on a thread of its own, so a slow or silent client costs
// its own socket and thread, never a worker that others wait for.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include <httplib.h>

#include "cloud/app/connection_gate.hpp"

namespace cloud::app {

struct ConnectionLimits {
    std::chrono::milliseconds request_deadline{10'000};
    std::chrono::milliseconds keep_alive_idle{2'000};
    std::chrono::milliseconds write_timeout{10'000};
    std::size_t total = 1024;
    std::size_t per_client = 512;
    int listen_backlog = 1024;
};

// Closes the connection once the current answer is sent: for answers given
// before the request's body was read.
void close_after_answer(httplib::Response& response);

template <class Base>
class GuardedServer : public Base {
public:
    template <class... Args>
    explicit GuardedServer(ConnectionLimits limits, Args&&... args)
        : Base(std::forward<Args>(args)...), limits_(limits), gate_(limits.total, limits.per_client) {
        use_thread_per_connection();
    }

    // Binds like the base, then widens the listen queue the base leaves at 5.
    int bind_guarded(const std::string& address, int port);

private:
    void use_thread_per_connection();
    bool process_and_close_socket(socket_t sock) override;
    void serve(socket_t sock);

    ConnectionLimits limits_;
    ConnectionGate gate_;
};

using PlainServer = GuardedServer<httplib::Server>;
using TlsServer = GuardedServer<httplib::SSLServer>;

}  // namespace cloud::app
