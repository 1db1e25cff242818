#pragma once
// The stock documents' own actions: reading a document the client sent,
// approving and voiding with the caller's rights, and the reads.
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/stock/stock_documents.hpp"

namespace cloud::stock {

// The document of "intoOrders"/"outOrders"; fields the cloud keeps itself
// (number aside, state, creator, costs) are never read.
Result<StockDocument> read_stock_document(const nlohmann::json& data, std::int64_t now_ms);

Outcome approve_stock_document(const Scope& scope, std::string_view stock_id);
// Voids after checking who may.
Outcome void_as_caller(const Scope& scope, const Sources& sources, std::string_view stock_id);

// The document with its lines, their snlist and bnlist, when the caller may
// read it; figures of prices it may not see are left out.
Result<nlohmann::json> get_stock_document(const Scope& scope, const Sources& sources, std::string_view stock_id);
// Live documents the caller may read, by `direction`, dates, party, goods,
// keyword and ids.
nlohmann::json list_stock_documents(const Scope& scope, const Sources& sources, const nlohmann::json& request);

}  // namespace cloud::stock
