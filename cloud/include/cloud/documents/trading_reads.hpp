#pragma once
// Lists and reads of trading documents. Voided documents keep their number
// but leave every list and read; without "query-orders-all" a member lists
// and reads only the documents they created or sell.
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/documents/kinds.hpp"
#include "cloud/documents/record_readers.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/list/query.hpp"

namespace cloud::documents {

// The member a document (aliased "b") counts for: its salesman, else the
// member of its creator; "creator" when the creator is no longer a member.
extern const std::string_view order_member;

// The list query of `kind` with the list screens' filters.
list::Query order_query(const Scope& scope, const Kind& kind, const nlohmann::json& request);
// Refused without the kind's query code, unless `viewMode` "settle" names
// one party and the caller holds the kind's settle code.
Result<nlohmann::json> list_orders(const Scope& scope, const Kind& kind, const nlohmann::json& request);
// The document with its lines and what `readers` add.
Result<nlohmann::json> get_order(const Scope& scope, const Kind& kind, std::string_view id, const RecordReaders& readers = {});
// The id of the company's document of `kind` numbered `number`, or empty text.
std::string order_id_by_number(const Scope& scope, const Kind& kind, std::string_view number);

}  // namespace cloud::documents
