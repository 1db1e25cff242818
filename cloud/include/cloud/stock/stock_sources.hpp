#pragma once
// The trading documents a stock document may be made from. Each kind
// ("sales", "sales-refund", "purchase", "purchase-refund") registers one
// source in Services at start; the stock engine asks it to check the lines
// it is given and tells it what was stocked, at save (+) and at void (−).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/money/fixed.hpp"

namespace cloud::stock {

// What the stock document records of its source and its party.
struct SourceHeader {
    std::string orders_no{};
    std::string biz_id{};
    std::string biz_name{};
    int biz_type = 0;  // 1 customer, 2 supplier, 0 none
};

// A stock line that names a source line: quantity in the line's unit,
// negative on the source's `reverse` lines.
struct SourceLineUse {
    std::string src_line_id{};
    std::string goods_id{};
    std::string goods_sku_id{};
    std::string goods_unit{};
    money::Quantity goods_cnt{};
};

// A condition of a list over stock documents, with the values of its "?".
struct SourceCondition {
    std::string sql;
    std::vector<db::Value> values{};
};

struct Source {
    // The documents the caller may read, as a condition on `id_column`;
    // nothing when it may read none. Their stock documents are readable to
    // the same members.
    std::function<std::optional<SourceCondition>(const Scope& scope, std::string_view id_column)> readable;
    // The source `id` when a stock document may be made from it now (state
    // 1); else the refusal ("单据不存在", a wrong state).
    std::function<Result<SourceHeader>(const Scope& scope, std::string_view id)> open;
    // The source lines' unit prices in the order of `lines`, which value
    // the stock lines; refuses a line that names no line of the source,
    // another goods, variant or unit, or more than the line's remaining
    // quantity (same sign as the line, |quantity| ≤ |goods_cnt − stock_cnt|).
    std::function<Result<std::vector<money::Amount>>(const Scope& scope, std::string_view id, const std::vector<SourceLineUse>& lines)>
        check_lines;
    // Adds `line.goods_cnt` × `sign` to the line's `stock_cnt`, and, once
    // per document, adds (sign +1) or removes (−1) `stock_id` in
    // `stock_orders_ids`; the source's state follows its stocked lines.
    std::function<Outcome(const Scope& scope, std::string_view id, std::string_view stock_id, const std::vector<SourceLineUse>& lines,
                          int sign)>
        apply_stocked;
    // True once the source is completed (state 9): its stock documents can
    // no longer be voided.
    std::function<bool(const Scope& scope, std::string_view id)> completed;
};

// By document kind key.
using Sources = std::map<std::string, Source, std::less<>>;

}  // namespace cloud::stock
