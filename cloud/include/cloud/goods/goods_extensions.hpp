#pragma once
// Where later areas plug into goods: the parties area names suppliers, the
// stock and document areas add answer fields (stock_num, last_price, ...)
// and list conditions (filterStockEmpty), and stock books the opening stock
// after a save. Filled before the first call is served and only read
// afterwards.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/list/query.hpp"

namespace cloud::goods {

// The name of a supplier of the scope's company; nothing when it has none of that id.
using SupplierName = std::function<std::optional<std::string>(const Scope& scope, std::string_view supplier_id)>;
// Adds fields to the goods records answered for `request`.
using AnswerFields = std::function<void(const Scope& scope, const nlohmann::json& request, nlohmann::json& records)>;
// Adds conditions to the goods list for `request`; the base table is `goods b`.
using ListCondition = std::function<void(const Scope& scope, const nlohmann::json& request, list::Query& query)>;
// Runs in the save's transaction once the goods `goods_id` is written;
// `data` holds the fields it was saved from (`stock_datas`: the opening
// stock). A refusal refuses the save.
using AfterSave = std::function<Outcome(const Scope& scope, std::string_view goods_id, const nlohmann::json& data)>;

struct Extensions {
    SupplierName supplier_name{};
    std::vector<AnswerFields> answer_fields{};
    std::vector<ListCondition> list_conditions{};
    std::vector<AfterSave> after_save{};
};

}  // namespace cloud::goods
