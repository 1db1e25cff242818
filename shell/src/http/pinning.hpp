#pragma once
// Applies the pinned certificates to one message.
#include <libsoup/soup.h>

namespace shell::http::detail {

void accept_pinned_certificates(SoupMessage* message);

}  // namespace shell::http::detail
