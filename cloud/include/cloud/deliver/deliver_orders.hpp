#pragma once
// Delivery documents: saving by hand or as an express record of a sales
// order, the state steps, the list and the read. Each step checks the
// caller's rights itself (deliver_rules.hpp).
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/deliver/deliver_record.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::deliver {

// `from` "express-record" makes an express record of the sales order
// `data.rel_id`; else a document entered by hand. An `id` edits that
// document, merging what `data` carries. Answers the document's id.
Result<std::string> save_deliver(const Scope& scope, std::string_view id, const nlohmann::json& data, std::string_view from);
Outcome approve_deliver(const Scope& scope, std::string_view id);
Outcome complete_deliver(const Scope& scope, std::string_view id);

// The document the caller may see, else refused as missing.
Result<DeliverOrder> visible_deliver(const Scope& scope, std::string_view id);
nlohmann::json list_delivers(const Scope& scope, const nlohmann::json& request);

// Voiding deletes the document (which unlinks it from its order). It is
// checked first, so that its waybills can be cancelled with no transaction
// open (deliver/waybills.hpp), then the document as it is by then removed.
Result<DeliverOrder> check_void(const Scope& scope, std::string_view id);
void remove_deliver(const Scope& scope, const DeliverOrder& current);

// One document per sales order of `datas` ([{ordersId, deliverDate,
// bizInfo, remark}]); the new ids in order.
Result<std::vector<std::string>> create_from_orders(const Scope& scope, const nlohmann::json& datas, std::string_view type);

}  // namespace cloud::deliver
