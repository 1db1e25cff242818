/*
 * Files HTTP requests and received bodies under numeric ids in one map guarded by a mutex. A
 * request moves through fetch, which validates and files it, and then send, which marks it as
 * sending, runs the transfer outside the lock and replaces the entry with a body under a new id.
 * read_body then hands the bytes over once and drops the entry. cancel removes any entry and trips
 * a pending request's cancellation.
 */
#include "shell/http/registry.hpp"

#include "shell/http/transfer.hpp"

namespace shell::http {
namespace {

Error unknown(std::string_view kind, ResourceId rid) { return Error{"no " + std::string(kind) + " with id " + std::to_string(rid)}; }

}  // namespace

Expected<ResourceId> Registry::fetch(Request request) {
    if (auto valid = validate(request); !valid) return valid.error();
    std::lock_guard lock(mutex_);
    return add(PendingRequest{std::move(request)});
}

// The lock is not held during the transfer, so cancel can remove the entry and trip the shared
// cancellation meanwhile.
Expected<Response> Registry::send(ResourceId rid) {
    auto pending = start_sending(rid);
    if (!pending) return pending.error();
    std::vector<std::uint8_t> body;
    BodySink sink{{}, [&body](std::span<const std::uint8_t> chunk) { body.insert(body.end(), chunk.begin(), chunk.end()); }};
    auto head = transfer(pending->request, *pending->cancellation, sink);
    std::lock_guard lock(mutex_);
    // A request cancelled meanwhile has no entry left, and its body is dropped.
    if (resources_.erase(rid) == 0) return Error{"request cancelled"};
    // A failed transfer has already lost its entry above, so its rid is gone too.
    if (!head) return head.error();
    // The request's id is retired and the body gets a fresh one; for example, request 3 may come
    // back with body rid 4.
    return Response{head->status, std::move(head->status_text), std::move(head->url), std::move(head->headers),
                    add(ReceivedBody{std::move(body)})};
}

Expected<std::vector<std::uint8_t>> Registry::read_body(ResourceId rid) {
    std::lock_guard lock(mutex_);
    auto found = resources_.find(rid);
    if (found == resources_.end() || !std::holds_alternative<ReceivedBody>(found->second)) {
        return unknown("response body", rid);
    }
    // The bytes are moved out and the entry erased, so a second read of the same id fails as
    // unknown.
    std::vector<std::uint8_t> bytes = std::move(std::get<ReceivedBody>(found->second).bytes);
    resources_.erase(found);
    return bytes;
}

void Registry::cancel(ResourceId rid) {
    std::lock_guard lock(mutex_);
    auto found = resources_.find(rid);
    if (found == resources_.end()) return;
    if (auto* pending = std::get_if<PendingRequest>(&found->second)) pending->cancellation->cancel();
    resources_.erase(found);
}

// Hands out a copy of the request; the entry stays filed, marked as sending,
// so that cancel() can still reach it.
Expected<Registry::PendingRequest> Registry::start_sending(ResourceId rid) {
    std::lock_guard lock(mutex_);
    auto found = resources_.find(rid);
    auto* pending = found == resources_.end() ? nullptr : std::get_if<PendingRequest>(&found->second);
    if (pending == nullptr) return unknown("request", rid);
    // The sending flag stops a second send of the same rid from starting a duplicate transfer.
    if (pending->sending) return Error{"request " + std::to_string(rid) + " is already being sent"};
    pending->sending = true;
    return *pending;
}

ResourceId Registry::add(Resource resource) {
    // Requests and bodies draw their ids from one counter, and ids are never reused. Both callers
    // hold mutex_ here.
    ResourceId rid = next_id_++;
    resources_.emplace(rid, std::move(resource));
    return rid;
}

}  // namespace shell::http
