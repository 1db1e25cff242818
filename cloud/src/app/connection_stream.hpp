#pragma once
// One accepted socket as the HTTP library's stream, non-blocking underneath:
// every read waits at most until the current request's deadline, every write
// at most the write timeout, with or without TLS.
#include <chrono>

#include <httplib.h>
#include <openssl/ssl.h>

namespace cloud::app {

class ConnectionStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    ConnectionStream(socket_t sock, std::chrono::milliseconds write_timeout);
    ~ConnectionStream() override;
    ConnectionStream(const ConnectionStream&) = delete;
    ConnectionStream& operator=(const ConnectionStream&) = delete;

    // The TLS handshake, bounded by the first request's deadline.
    bool start_tls(SSL_CTX* context, Clock::time_point deadline);
    // Waits for the first byte of a next request, at most `idle`.
    bool await_request(std::chrono::milliseconds idle);
    void set_read_deadline(Clock::time_point deadline) { read_deadline_ = deadline; }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return sock_; }

private:
    enum class Wait { read, write };
    ssize_t transfer(Wait direction, char* ptr, size_t size, Clock::time_point deadline);
    bool wait_for(Wait direction, Clock::time_point deadline) const;

    socket_t sock_;
    SSL* ssl_ = nullptr;
    std::chrono::milliseconds write_timeout_;
    Clock::time_point read_deadline_;
};

// The peer's address of an accepted socket, as text.
std::string peer_address(socket_t sock);

}  // namespace cloud::app
