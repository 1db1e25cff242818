/*
 * Keeps a process-wide list of host and certificate pins filled by pin_certificate.
 * accept_pinned_certificates hooks each message's accept-certificate signal to
 * on_accept_certificate. That handler accepts a peer certificate only when a pin matches both the
 * current host and that exact certificate.
 */
#include "shell/http/pinning.hpp"

#include "pinning.hpp"

#include <mutex>
#include <vector>

#include "glib_ptr.hpp"

namespace shell::http {
namespace {

struct Pin {
    std::string host;
    detail::ObjectPtr<GTlsCertificate> certificate;
};

std::mutex pins_mutex;
std::vector<Pin> pins;

gboolean on_accept_certificate(SoupMessage* message, GTlsCertificate* peer, GTlsCertificateFlags, gpointer) {
    // The host is read at the handshake: a redirection may have moved the
    // message elsewhere since it was made.
    const char* host = g_uri_get_host(soup_message_get_uri(message));
    std::lock_guard lock(pins_mutex);
    for (const Pin& pin : pins) {
        // Several pins may share a host, and any one match accepts. A message without a host is
        // always refused.
        if (host && pin.host == host && g_tls_certificate_is_same(peer, pin.certificate.get())) return TRUE;
    }
    return FALSE;
}

}  // namespace

Expected<void> pin_certificate(std::string host, std::string_view pem) {
    GError* raw_error = nullptr;
    detail::ObjectPtr<GTlsCertificate> certificate(g_tls_certificate_new_from_pem(pem.data(), static_cast<gssize>(pem.size()), &raw_error));
    detail::ErrorPtr error(raw_error);
    // A PEM that fails to parse is refused with the GLib message, and nothing is pinned.
    if (!certificate) return Error{"unusable certificate for " + host + ": " + error->message};
    std::lock_guard lock(pins_mutex);
    pins.push_back({std::move(host), std::move(certificate)});
    return {};
}

void detail::accept_pinned_certificates(SoupMessage* message) {
    g_signal_connect(message, "accept-certificate", G_CALLBACK(on_accept_certificate), nullptr);
}

}  // namespace shell::http
