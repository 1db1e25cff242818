/*
 * Implements the ConnectionStream of its header. The socket becomes non-blocking on construction,
 * and each read, write and TLS handshake step retries the non-blocking call, polling the socket
 * until it is ready or a deadline passes. Reads use the per-request read deadline; writes get a
 * fresh deadline of one write timeout from each call. Peer and local addresses are turned into
 * text for the gate and the HTTP library.
 */
#include "connection_stream.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace cloud::app {
namespace {

// For any family other than IPv4 or IPv6, ip ends up empty and port is left as it was.
void address_of(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

// EINTR counts as a retry like EAGAIN, so an interrupted call is retried once poll allows.
bool would_block() { return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR; }

}  // namespace

std::string peer_address(socket_t sock) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    std::string ip;
    int port = 0;
    // When getpeername fails the result is an empty string.
    if (getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0) address_of(address, ip, port);
    return ip;
}

ConnectionStream::ConnectionStream(socket_t sock, std::chrono::milliseconds write_timeout)
    : sock_(sock), write_timeout_(write_timeout), read_deadline_(Clock::now()) {
    fcntl(sock_, F_SETFL, fcntl(sock_, F_GETFL) | O_NONBLOCK);
}

ConnectionStream::~ConnectionStream() {
    if (!ssl_) return;
    SSL_shutdown(ssl_);
    SSL_free(ssl_);
}

// The one deadline bounds the whole handshake, whatever number of rounds it takes.
bool ConnectionStream::start_tls(SSL_CTX* context, Clock::time_point deadline) {
    ssl_ = SSL_new(context);
    if (!ssl_ || SSL_set_fd(ssl_, sock_) != 1) return false;
    for (;;) {
        const int done = SSL_accept(ssl_);
        if (done == 1) return true;
        const int error = SSL_get_error(ssl_, done);
        if (error == SSL_ERROR_WANT_READ && wait_for(Wait::read, deadline)) continue;
        if (error == SSL_ERROR_WANT_WRITE && wait_for(Wait::write, deadline)) continue;
        // ssl_ is reset to null so the destructor neither shuts down nor frees it a second time.
        SSL_free(std::exchange(ssl_, nullptr));
        return false;
    }
}

bool ConnectionStream::await_request(std::chrono::milliseconds idle) {
    // Bytes OpenSSL has already decrypted do not show in poll, so SSL_pending is checked first.
    return (ssl_ && SSL_pending(ssl_) > 0) || wait_for(Wait::read, Clock::now() + idle);
}

bool ConnectionStream::is_readable() const { return (ssl_ && SSL_pending(ssl_) > 0) || wait_for(Wait::read, read_deadline_); }

bool ConnectionStream::is_writable() const { return wait_for(Wait::write, Clock::now() + write_timeout_); }

ssize_t ConnectionStream::read(char* ptr, size_t size) { return transfer(Wait::read, ptr, size, read_deadline_); }

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    return transfer(Wait::write, const_cast<char*>(ptr), size, Clock::now() + write_timeout_);
}

ssize_t ConnectionStream::transfer(Wait direction, char* ptr, size_t size, Clock::time_point deadline) {
    // Capped at 1 GiB so the count fits the int that SSL_read and SSL_write take; a larger request
    // simply returns a partial count.
    const int chunk = static_cast<int>(std::min<size_t>(size, 1 << 30));
    for (;;) {
        if (ssl_) {
            const int done = direction == Wait::read ? SSL_read(ssl_, ptr, chunk) : SSL_write(ssl_, ptr, chunk);
            if (done > 0) return done;
            const int error = SSL_get_error(ssl_, done);
            // A TLS read may need the socket to be writable and a write may need it readable, so
            // the wait follows the SSL error, not the call's direction.
            if (error == SSL_ERROR_WANT_READ && wait_for(Wait::read, deadline)) continue;
            if (error == SSL_ERROR_WANT_WRITE && wait_for(Wait::write, deadline)) continue;
            return -1;
        }
        // MSG_NOSIGNAL keeps a send on a connection closed by the peer from raising SIGPIPE; a
        // recv of 0, the end of the stream, is returned as 0.
        const ssize_t done = direction == Wait::read ? ::recv(sock_, ptr, chunk, 0) : ::send(sock_, ptr, chunk, MSG_NOSIGNAL);
        if (done >= 0) return done;
        if (!would_block() || !wait_for(direction, deadline)) return -1;
    }
}

bool ConnectionStream::wait_for(Wait direction, Clock::time_point deadline) const {
    pollfd watched{sock_, static_cast<short>(direction == Wait::read ? POLLIN : POLLOUT), 0};
    for (;;) {
        // The time left is recomputed on each round so an EINTR retry cannot stretch the deadline;
        // less than one whole millisecond left counts as expired.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        const int ready = ::poll(&watched, 1, static_cast<int>(left));
        if (ready > 0) return true;
        // ready == 0 is a timeout; any poll error other than EINTR also ends the wait.
        if (ready == 0 || errno != EINTR) return false;
    }
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) address_of(address, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) address_of(address, ip, port);
}

}  // namespace cloud::app
