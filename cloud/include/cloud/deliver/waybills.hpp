#pragma once
// Express waybills of delivery documents, from the logistics platform. Each
// use runs as check, the platform call with no transaction open, and record
// (a write on the document as it is by then, kept even when the use is
// refused, so that no document lists a cancelled waybill and no issued one
// goes unrecorded). Plans pass from one step to the next as JSON and never
// reach the caller: they carry the company's platform token.
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/crypto/secret_box.hpp"
#include "cloud/deliver/deliver_record.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/logistics/platform.hpp"

namespace cloud::deliver {

// Taking waybills: without `forceAgain` a document's stored waybills come
// back as they are ({reuse, document}); else new ones are asked for and
// appended. The check notes the attempt on the document before the call
// (it writes); while one is noted, every request for the document repeats
// it under its request id instead of starting another.
Result<nlohmann::json> check_deploy(const Scope& scope, const crypto::SecretBox& keys, std::string_view id, const nlohmann::json& request);
Result<nlohmann::json> take_waybills(logistics::Platform& platform, const nlohmann::json& plan);
// The document's wire record; {orphaned: cancel plan} when the document is
// gone, which settle_waybills then cancels (and answers as missing).
Result<nlohmann::json> record_waybills(const Scope& scope, const nlohmann::json& taken);
Result<nlohmann::json> settle_waybills(logistics::Platform& platform, const nlohmann::json& recorded);

// Removing one waybill (`cpCode` and `waybillCode`) or all (both empty):
// cancelled at the platform, then exactly the cancelled ones dropped.
Result<nlohmann::json> check_cancel(const Scope& scope, const crypto::SecretBox& keys, std::string_view id, const nlohmann::json& which);
// Cancels the plan's `waybills` at the platform: the plan with `cancelled`,
// and `refusal` when a carrier's cancel was refused (later ones not tried).
Result<nlohmann::json> cancel_waybills(logistics::Platform& platform, const nlohmann::json& plan);
Outcome record_cancel(const Scope& scope, const nlohmann::json& plan);

// Voiding a document: its waybills, and those of an attempt still noted on
// it (asked again under its request id), are cancelled; the document is
// deleted unless it gained waybills or an attempt meanwhile.
Result<nlohmann::json> void_plan(const Scope& scope, const crypto::SecretBox& keys, const DeliverOrder& order);
Result<nlohmann::json> cancel_for_void(logistics::Platform& platform, const nlohmann::json& plan);
Outcome record_void(const Scope& scope, const nlohmann::json& plan);

}  // namespace cloud::deliver
