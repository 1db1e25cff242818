#pragma once
// What other areas add to a trading document's read. Delivery registers at
// start to answer a sales order's delivery documents, so documents include
// nothing of it.
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/documents/kinds.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::documents {

using RecordReader = std::function<void(const Scope& scope, const Kind& kind, nlohmann::json& record)>;
using RecordReaders = std::vector<RecordReader>;

}  // namespace cloud::documents
