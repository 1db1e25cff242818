#pragma once
// The goods import: sheet rows grouped into goods (a row with a name starts
// one, the rows after it add units and variants), checked again as the
// client checks them, and stored all or nothing, upserted by goods code.
#include <cstddef>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/goods/goods_extensions.hpp"

namespace cloud::goods {

inline constexpr std::size_t max_import_rows = 1000;

// `rows`: {sheet_row, name, code, spec, unit, cate_name, brand_name, price,
// market_price, bid_price (yuan), remark, state, init_stock_num}. Refusals
// name the row's `sheet_row` (cloud/domain/sheet_rows.hpp).
Outcome import_goods(const Scope& scope, const Extensions& extensions, const nlohmann::json& rows);

}  // namespace cloud::goods
