#pragma once
// The delivery form step: the fields a save carries, each checked and
// merged into the document, so an edit keeps what it does not send (source
// link, receiver id, images, waybills, lines, number, creator).
#include <nlohmann/json.hpp>

#include "cloud/deliver/deliver_record.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::deliver {

// `order` with the sent fields of `data` merged in; the first field that
// breaks its rule is refused by name.
Result<DeliverOrder> merge_form(const Scope& scope, DeliverOrder order, const nlohmann::json& data);

// What a document entered by hand or edited must hold: a complete receiver
// and a goods description.
Outcome check_complete(const DeliverOrder& order);

}  // namespace cloud::deliver
