#include "cloud/app/guarded_server.hpp"

#include <sys/socket.h>
#include <unistd.h>

#include "connection_stream.hpp"
#include "elastic_pool.hpp"

namespace cloud::app {
namespace {

// Set by an answer given before the body was read: what follows on the
// connection is that body, not a next request.
thread_local bool answer_closes_connection = false;

SSL_CTX* tls_context_of(httplib::Server&) { return nullptr; }
SSL_CTX* tls_context_of(httplib::SSLServer& server) { return server.ssl_context(); }

}  // namespace

void close_after_answer(httplib::Response& response) {
    response.set_header("Connection", "close");
    answer_closes_connection = true;
}

template <class Base>
void GuardedServer<Base>::use_thread_per_connection() {
    // One more thread than connections, so a refused connection is closed
    // at once instead of queueing behind the admitted ones. The server owns
    // the queue it is handed.
    this->new_task_queue = [total = limits_.total] { return std::make_unique<ElasticPool>(total + 1).release(); };
}

template <class Base>
int GuardedServer<Base>::bind_guarded(const std::string& address, int port) {
    const int bound = port == 0 ? this->bind_to_any_port(address) : (this->bind_to_port(address, port) ? port : -1);
    if (bound > 0) ::listen(this->svr_sock_, limits_.listen_backlog);
    return bound;
}

template <class Base>
bool GuardedServer<Base>::process_and_close_socket(socket_t sock) {
    if (const auto admission = gate_.admit(peer_address(sock))) serve(sock);
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return true;
}

template <class Base>
void GuardedServer<Base>::serve(socket_t sock) {
    ConnectionStream stream{sock, limits_.write_timeout};
    const auto deadline = [this] { return ConnectionStream::Clock::now() + limits_.request_deadline; };
    if (auto* context = tls_context_of(*this); context && !stream.start_tls(context, deadline())) return;
    for (std::size_t served = 0; served < this->keep_alive_max_count_ && this->is_running(); ++served) {
        if (!stream.await_request(limits_.keep_alive_idle)) return;
        stream.set_read_deadline(deadline());
        answer_closes_connection = false;
        bool closed = false;
        const bool last = served + 1 == this->keep_alive_max_count_;
        if (!this->process_request(stream, last, closed, nullptr) || closed || answer_closes_connection) return;
    }
}

template class GuardedServer<httplib::Server>;
template class GuardedServer<httplib::SSLServer>;

}  // namespace cloud::app
