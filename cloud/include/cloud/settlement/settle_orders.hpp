#pragma once
// Receipts, payments, charge-offs and daily vouchers: saving one books its
// documents' settled figures and the party's figures at once; approval
// moves its fund account; a void takes back every effect made.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/documents/listeners.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/export/workbook.hpp"

namespace cloud::settlement {

// `kind` is the record kind: "receipt", "payment", "chargeoff" or "dailyIncpay".
Result<std::string> create_record(const Scope& scope, const documents::Listeners& listeners, std::string_view kind,
                                  const nlohmann::json& data);
Outcome approve_record(const Scope& scope, std::string_view kind, std::string_view id);
Outcome void_record(const Scope& scope, const documents::Listeners& listeners, std::string_view kind, std::string_view id);
// Applies what is left of an approved advance to the party's open
// documents, oldest first.
Outcome charge_off_advance(const Scope& scope, const documents::Listeners& listeners, std::string_view kind, std::string_view id);

nlohmann::json list_records(const Scope& scope, std::string_view kind, const nlohmann::json& request);
Result<nlohmann::json> read_record(const Scope& scope, std::string_view kind, std::string_view id);
// The id of the `kind` record numbered `number` in the company, or empty.
std::string record_id_by_number(const Scope& scope, std::string_view kind, std::string_view number);
Result<nlohmann::json> export_records(const Scope& scope, std::string_view kind, const nlohmann::json& request,
                                      const exporting::Destination& destination);
// The live records among `ordersIds` the caller may read, with their items.
nlohmann::json linked_records(const Scope& scope, const nlohmann::json& request);

}  // namespace cloud::settlement
