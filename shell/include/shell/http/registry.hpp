#pragma once
// The page's HTTP requests as numbered resources: fetch() files a request,
// send() performs it and files its body, read_body() hands the body over and
// frees it, cancel() aborts and frees either kind. Every method may be called
// from any thread; send() blocks, so call it from a worker.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "shell/http/cancellation.hpp"
#include "shell/http/expected.hpp"
#include "shell/http/request.hpp"

namespace shell::http {

using ResourceId = std::uint32_t;

struct Response {
    unsigned status = 0;
    std::string status_text;
    std::string url;  // after redirections
    Headers headers;
    ResourceId rid = 0;  // the body, for read_body()
};

class Registry {
public:
    // Refuses a malformed request at once, before it gets an id.
    Expected<ResourceId> fetch(Request request);
    // The whole body is read here: libsoup does all I/O of a message on the
    // thread that sent it, and read_body() may come on another worker.
    Expected<Response> send(ResourceId rid);
    Expected<std::vector<std::uint8_t>> read_body(ResourceId rid);
    // Unknown ids are ignored: the exchange may have ended meanwhile.
    void cancel(ResourceId rid);

private:
    struct PendingRequest {
        Request request;
        std::shared_ptr<Cancellation> cancellation = std::make_shared<Cancellation>();
        bool sending = false;
    };
    struct ReceivedBody {
        std::vector<std::uint8_t> bytes;
    };
    using Resource = std::variant<PendingRequest, ReceivedBody>;

    Expected<PendingRequest> start_sending(ResourceId rid);
    ResourceId add(Resource resource);  // with mutex_ held

    std::mutex mutex_;
    ResourceId next_id_ = 1;
    std::map<ResourceId, Resource> resources_;
};

}  // namespace shell::http
