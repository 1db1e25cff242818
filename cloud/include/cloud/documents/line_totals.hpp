#pragma once
// A line's amount as the company's entry layout computes it: the layout's
// "金额" (total_money) column names the function; none, a malformed one or
// "comTotalMoneyFunc" without an expression is quantity × price.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/db/connection.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/money/fixed.hpp"

namespace cloud::documents {

struct TotalRule {
    std::string func;
    std::string args;
    std::string label = "金额";
};

// The rule of the layout saved under `layout_name`, else quantity × price.
TotalRule total_rule(db::Connection& db, std::string_view company_id, std::string_view layout_name);
// The rule of a ThemeSet {tableColumns: [...]}.
TotalRule total_rule_of(const nlohmann::json& layout);

// The line's amount in tenths of a fen; the line holds money in fen as the
// wire does. An expression that does not evaluate is refused with the
// client's text.
Result<money::Amount> line_total(const TotalRule& rule, const nlohmann::json& line);

}  // namespace cloud::documents
