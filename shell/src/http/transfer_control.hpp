#pragma once
// The ways one exchange can be stopped: the caller's cancellation, too many
// redirections, or a connection that takes too long. All of them abort the
// exchange through one GCancellable, and explain() says which one it was.
#include <libsoup/soup.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>

#include "glib_ptr.hpp"
#include "shell/http/cancellation.hpp"
#include "shell/http/expected.hpp"

namespace shell::http::detail {

class TransferControl {
public:
    TransferControl(SoupMessage* message, const Cancellation& caller, std::optional<std::uint32_t> max_redirections,
                    std::optional<std::chrono::milliseconds> connect_timeout);
    ~TransferControl();
    TransferControl(const TransferControl&) = delete;
    TransferControl& operator=(const TransferControl&) = delete;

    GCancellable* cancellable() const { return abort_.get(); }
    Error explain(const GError* error) const;

private:
    static void on_caller_cancelled(GCancellable* caller, gpointer abort);
    static void on_restarted(SoupMessage* message, gpointer self);
    static void on_network_event(SoupMessage* message, GSocketClientEvent event, GIOStream* connection, gpointer self);
    void watch_connect(std::chrono::milliseconds timeout);

    SoupMessage* message_;
    GCancellable* caller_;
    ObjectPtr<GCancellable> abort_;
    gulong caller_handler_ = 0;
    gulong restarted_handler_ = 0;
    gulong network_handler_ = 0;
    std::uint32_t redirections_left_ = 0;
    std::atomic<bool> redirections_exceeded_{false};
    std::atomic<bool> connect_expired_{false};
    std::jthread connect_watchdog_;
};

}  // namespace shell::http::detail
