/*
 * Turns the read lines into TradingLines. Each goods line is checked against the company's stored
 * goods: the goods exists, its unit belongs to it and any named variant is known. The line then
 * takes its unit scale and trace type from the goods. Every line's amount is recomputed by
 * line_total under the company's TotalRule and compared with the sent amount through
 * money::agrees. The first failing line refuses the whole list.
 */
#include "trading_lines.hpp"

#include <algorithm>

#include "cloud/goods/goods_store.hpp"
#include "cloud/money/arithmetic.hpp"
#include "cloud/money/wire.hpp"

namespace cloud::documents {
namespace {

Refusal line_refusal(std::size_t row, const std::string& problem) {
    return {"INVALID_PARAM", "第" + std::to_string(row) + "行商品：" + problem};
}

// Unit, variant and trace type of a goods line.
Outcome place_goods(const Scope& scope, TradingLine& line, std::size_t row) {
    const auto goods = goods::load_goods(scope.db, scope.company_id, line.goods_id);
    if (!goods) return line_refusal(row, "商品不存在");
    std::vector<goods::GoodsUnit> units = goods->unit_list;
    // Goods without a unit list take their base unit at scale 1000 as the only unit, so the line's
    // unit must then equal goods->unit.
    if (units.empty()) units.push_back({goods->unit, 1000});
    const auto unit = std::find_if(units.begin(), units.end(), [&](const auto& entry) { return entry.unit == line.goods_unit; });
    if (unit == units.end()) return line_refusal(row, "单位【" + line.goods_unit + "】不属于该商品");
    line.unit_scale = unit->scale;
    // The variant is checked only when the line names one; an empty sku id is accepted for any
    // goods.
    if (!line.goods_sku_id.empty()) {
        const bool known =
            std::any_of(goods->sku_datas.begin(), goods->sku_datas.end(), [&](const auto& sku) { return sku.sku_id == line.goods_sku_id; });
        if (!known) return line_refusal(row, "规格不存在");
    }
    line.trace_type = goods->trace_type;
    return done();
}

Result<TradingLine> place_line(const Scope& scope, const TotalRule& rule, const LineInput& sent) {
    TradingLine line{.line_id = sent.line_id,
                     .goods_id = sent.goods_id,
                     .goods_sku_id = sent.goods_sku_id,
                     .goods_unit = sent.goods_unit,
                     .goods_cnt = sent.goods_cnt,
                     .goods_price = sent.goods_price,
                     .total_money = sent.total_money,
                     .data = sent.data};
    // A free-text line without goods_id skips every goods check and keeps the default unit_scale
    // and trace_type.
    if (!line.goods_id.empty()) {
        if (auto placed = place_goods(scope, line, sent.row); !placed) return placed.refusal();
    }
    // The layout's expression reads the line as sent, with its figures as read.
    nlohmann::json figures = sent.sent;
    // The parsed count and price replace the sent text, so the expression sees the normalised wire
    // values, while the other sent fields stay as they came.
    figures["goods_cnt"] = money::to_json(line.goods_cnt);
    figures["goods_price"] = money::to_json(line.goods_price);
    auto total = line_total(rule, figures);
    if (!total) return total.refusal();
    if (!money::agrees(line.total_money, *total)) {
        // The expected amount is shown with three decimals, through to_text with 3 as the
        // precision.
        return line_refusal(sent.row, "金额与数量、单价不符（应为" + money::to_text(total->units, 3) + "元" + "）");
    }
    return line;
}

}  // namespace

Result<std::vector<TradingLine>> place_lines(const Scope& scope, const TotalRule& rule, const std::vector<LineInput>& sent) {
    // The output keeps the input order, one TradingLine per LineInput.
    std::vector<TradingLine> lines;
    for (const auto& entry : sent) {
        auto line = place_line(scope, rule, entry);
        if (!line) return line.refusal();
        lines.push_back(std::move(*line));
    }
    return lines;
}

}  // namespace cloud::documents
