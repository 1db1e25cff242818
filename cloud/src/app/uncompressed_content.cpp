#include <memory>

#include "cloud/app/routes.hpp"

namespace cloud::app {

// The HTTP library compresses a plain body at brotli's slowest setting
// whenever the client accepts it: seconds for the client's main script and a
// fifth of a second for a long document's answer. An answer of known length
// from a provider goes out as it is.
void set_uncompressed(httplib::Response& response, std::string body, const std::string& content_type) {
    if (body.empty()) {
        response.set_content(body, content_type);
        return;
    }
    auto shared = std::make_shared<const std::string>(std::move(body));
    response.set_content_provider(shared->size(), content_type, [shared](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        return sink.write(shared->data() + offset, length);
    });
}

}  // namespace cloud::app
