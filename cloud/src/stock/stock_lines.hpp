#pragma once
// A stock line checked against its goods: unit, scale, variant and trace.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/goods/goods_record.hpp"
#include "cloud/stock/stock_documents.hpp"

namespace cloud::stock {

struct ResolvedLine {
    goods::Goods goods{};
    std::string variant_id{};    // '' for goods without variants
    std::string variant_name{};  // the variant's 规格 text
    std::int64_t unit_scale = 1000;
    std::int64_t base_count = 0;  // signed, thousandths of the base unit
    // The goods' 进货价 per base unit of this variant.
    std::int64_t bid_price = 0;
};

Result<ResolvedLine> resolve_line(const Scope& scope, const StockLine& line, bool from_source);
// The same for a goods already loaded.
Result<ResolvedLine> resolve_loaded(const goods::Goods& goods, const StockLine& line, bool from_source);

// Batches and serials cannot follow a bare quantity: traced goods move
// only through stock documents that carry them.
Refusal traced_goods(std::string_view goods_name);

// The goods of `ids` by id, read in a few batches rather than one by one.
std::map<std::string, goods::Goods> goods_by_id(const Scope& scope, std::vector<std::string> ids);

}  // namespace cloud::stock
