/*
 * Implements TransferControl, which turns three kinds of stop into one cancellation of abort_: the
 * caller's cancellable forwarded by a signal handler, a redirection count kept through the
 * message's "restarted" signal, and a connect deadline kept by a watchdog thread. Each internal
 * stop sets its flag before cancelling abort_, so explain can tell the cause apart from a plain
 * cancelled error. The destructor disconnects every handler, and the jthread member then stops and
 * joins the watchdog.
 */
#include "transfer_control.hpp"

#include <condition_variable>
#include <mutex>

namespace shell::http::detail {

TransferControl::TransferControl(SoupMessage* message, const Cancellation& caller, std::optional<std::uint32_t> max_redirections,
                                 std::optional<std::chrono::milliseconds> connect_timeout)
    : message_(message), caller_(caller.native()), abort_(g_cancellable_new()) {
    // Forwarding into abort_ lets the internal stops cancel the exchange without touching the
    // caller's cancellable.
    caller_handler_ = g_cancellable_connect(caller_, G_CALLBACK(on_caller_cancelled), abort_.get(), nullptr);
    // An empty optional compares unequal to 0, so only an explicit 0 disables redirection; the 3xx
    // response then comes back as the result. An empty optional leaves libsoup's own limit.
    if (max_redirections == 0u) {
        soup_message_add_flags(message_, SOUP_MESSAGE_NO_REDIRECT);
    } else if (max_redirections) {
        // With a limit of 2, the first two redirections bring the count to 0 and the third sets
        // redirections_exceeded_ and cancels.
        redirections_left_ = *max_redirections;
        restarted_handler_ = g_signal_connect(message_, "restarted", G_CALLBACK(on_restarted), this);
    }
    if (connect_timeout) {
        network_handler_ = g_signal_connect(message_, "network-event", G_CALLBACK(on_network_event), this);
        watch_connect(*connect_timeout);
    }
}

TransferControl::~TransferControl() {
    g_cancellable_disconnect(caller_, caller_handler_);
    if (restarted_handler_ != 0) g_signal_handler_disconnect(message_, restarted_handler_);
    if (network_handler_ != 0) g_signal_handler_disconnect(message_, network_handler_);
}

Error TransferControl::explain(const GError* error) const {
    // Errors other than cancellation keep their own message. The redirection flag is checked
    // before the timeout flag.
    if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) return Error{error->message};
    if (redirections_exceeded_) return Error{"too many redirects"};
    if (connect_expired_) return Error{"connection timed out"};
    return Error{"request cancelled"};
}

void TransferControl::on_caller_cancelled(GCancellable*, gpointer abort) { g_cancellable_cancel(G_CANCELLABLE(abort)); }

// libsoup restarts the message for every redirection it follows, and also
// to retry on a fresh connection; only the first kind counts.
void TransferControl::on_restarted(SoupMessage* message, gpointer self) {
    auto* control = static_cast<TransferControl*>(self);
    // Restarts whose status is not a redirection, such as retries, leave the count alone.
    if (!SOUP_STATUS_IS_REDIRECTION(soup_message_get_status(message))) return;
    if (control->redirections_left_ > 0) {
        --control->redirections_left_;
        return;
    }
    control->redirections_exceeded_ = true;
    g_cancellable_cancel(control->abort_.get());
}

void TransferControl::on_network_event(SoupMessage*, GSocketClientEvent event, GIOStream*, gpointer self) {
    // The watchdog is started once, so only the first connection made is timed; a later connection
    // after a redirection is not watched.
    if (event == G_SOCKET_CLIENT_COMPLETE) static_cast<TransferControl*>(self)->connect_watchdog_.request_stop();
}

// The blocking send runs no main loop, so the deadline is kept by a thread
// of its own that the established connection stops.
void TransferControl::watch_connect(std::chrono::milliseconds timeout) {
    connect_watchdog_ = std::jthread([this, timeout](std::stop_token connected) {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        // The predicate never holds, so the wait ends only when stop is requested or the timeout
        // passes, not on a spurious wakeup.
        wake.wait_for(lock, connected, timeout, [] { return false; });
        if (connected.stop_requested()) return;
        // Set before cancelling so explain already sees it when the send fails.
        connect_expired_ = true;
        g_cancellable_cancel(abort_.get());
    });
}

}  // namespace shell::http::detail
