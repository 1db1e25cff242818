#pragma once
// Express waybills of delivery documents, from the logistics platform. Each
// use runs as check (a read), the platform call with no transaction open,
// and record (a write that refuses a document changed meanwhile). Plans
// pass from one step to the next as JSON and never reach the caller: they
// carry the company's platform token.
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/crypto/secret_box.hpp"
#include "cloud/deliver/deliver_record.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/logistics/platform.hpp"

namespace cloud::deliver {

// Taking waybills: without `forceAgain` a document's stored waybills come
// back as they are ({reuse, document}); else new ones are taken and, when
// it had some, the old ones cancelled, which needs the cancel right.
Result<nlohmann::json> check_deploy(const Scope& scope, const crypto::SecretBox& keys, std::string_view id, const nlohmann::json& request);
Result<nlohmann::json> take_waybills(logistics::Platform& platform, const nlohmann::json& plan);
Result<nlohmann::json> record_waybills(const Scope& scope, const nlohmann::json& taken);

// Removing one waybill (`cpCode` and `waybillCode`) or all (both empty):
// cancelled at the platform, then removed from the document.
Result<nlohmann::json> check_cancel(const Scope& scope, const crypto::SecretBox& keys, std::string_view id, const nlohmann::json& which);
// Cancels the plan's `cancel` groups at the platform; the plan unchanged.
Result<nlohmann::json> cancel_waybills(logistics::Platform& platform, const nlohmann::json& plan);
Outcome record_cancel(const Scope& scope, const nlohmann::json& plan);

// The plan that cancels every waybill of a document about to be voided.
Result<nlohmann::json> void_plan(const Scope& scope, const crypto::SecretBox& keys, const DeliverOrder& order);

}  // namespace cloud::deliver
