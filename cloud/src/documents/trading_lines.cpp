#include "cloud/documents/trading_lines.hpp"

#include <algorithm>

#include "cloud/goods/goods_store.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/money/arithmetic.hpp"
#include "cloud/money/wire.hpp"

namespace cloud::documents {
namespace {

using nlohmann::json;

// Fields the cloud keeps or derives: never taken from the request.
constexpr std::string_view kept_fields[] = {"_id",       "line_id",     "stock_cnt",   "goods_id",   "goods_sku_id", "goods_unit",
                                            "goods_cnt", "goods_price", "total_money", "trace_type", "has_trace",    "sales_goods_cnt"};

Refusal line_refusal(std::size_t row, const std::string& problem) {
    return {"INVALID_PARAM", "第" + std::to_string(row) + "行商品：" + problem};
}

// The line's other fields, without client keys, cost figures and the
// fields the cloud keeps.
json free_fields(const json& sent) {
    json data = json::object();
    for (const auto& [name, value] : sent.items()) {
        if (name.starts_with("__") || is_cost_field(name)) continue;
        if (std::find(std::begin(kept_fields), std::end(kept_fields), name) != std::end(kept_fields)) continue;
        data[name] = value;
    }
    return data;
}

Result<std::int64_t> optional_money(const json& sent, std::string_view name, std::size_t row) {
    const auto found = sent.find(name);
    if (found == sent.end() || found->is_null() || (found->is_string() && found->get_ref<const std::string&>().empty())) return 0;
    auto figure = money::read<money::Amount>(*found, name);
    if (!figure) return line_refusal(row, figure.refusal().message);
    return figure->units;
}

// Unit, variant and trace type of a goods line.
Outcome place_goods(const Scope& scope, TradingLine& line, std::size_t row) {
    const auto goods = goods::load_goods(scope.db, scope.company_id, line.goods_id);
    if (!goods) return line_refusal(row, "商品不存在");
    std::vector<goods::GoodsUnit> units = goods->unit_list;
    if (units.empty()) units.push_back({goods->unit, 1000});
    const auto unit = std::find_if(units.begin(), units.end(), [&](const auto& entry) { return entry.unit == line.goods_unit; });
    if (unit == units.end()) return line_refusal(row, "单位【" + line.goods_unit + "】不属于该商品");
    line.unit_scale = unit->scale;
    if (!line.goods_sku_id.empty()) {
        const bool known =
            std::any_of(goods->sku_datas.begin(), goods->sku_datas.end(), [&](const auto& sku) { return sku.sku_id == line.goods_sku_id; });
        if (!known) return line_refusal(row, "规格不存在");
    }
    line.trace_type = goods->trace_type;
    return done();
}

Result<TradingLine> read_line(const Scope& scope, const TotalRule& rule, const json& sent, std::size_t row) {
    TradingLine line;
    line.line_id = text_field(sent, "line_id");
    line.goods_id = text_field(sent, "goods_id");
    line.goods_sku_id = text_field(sent, "goods_sku_id");
    line.goods_unit = text_field(sent, "goods_unit");
    line.data = free_fields(sent);
    auto count = money::read<money::Quantity>(sent.value("goods_cnt", json()), "数量");
    if (!count) return line_refusal(row, count.refusal().message);
    line.goods_cnt = count->units;
    const bool reverse = flag_field(sent, "reverse");
    if (line.goods_cnt == 0) return line_refusal(row, "数量不能为0");
    if (line.goods_cnt < 0 && !reverse) return line_refusal(row, "数量不能小于0");
    auto price = money::read<money::Amount>(sent.value("goods_price", json(0)), "单价");
    if (!price) return line_refusal(row, price.refusal().message);
    if (price->units < 0) return line_refusal(row, "单价不能小于0");
    line.goods_price = price->units;
    auto original = optional_money(sent, "goods_ori_price", row);
    if (!original) return original.refusal();
    if (*original < 0) return line_refusal(row, "原价不能小于0");
    if (sent.contains("goods_rate") && !sent["goods_rate"].is_null() && sent["goods_rate"] != "") {
        auto rate = money::read<money::Percent>(sent["goods_rate"], "折扣");
        if (!rate) return line_refusal(row, rate.refusal().message);
        if (rate->units < 0 || rate->units > 999 * money::Percent::scale) return line_refusal(row, "折扣须在0～999之间");
    }
    auto ori_total = optional_money(sent, "total_ori_money", row);
    if (!ori_total) return ori_total.refusal();
    if (!line.goods_id.empty()) {
        if (auto placed = place_goods(scope, line, row); !placed) return placed.refusal();
    } else if (text_field(sent, "goods_name").empty()) {
        return line_refusal(row, "缺少商品名称");
    }
    json figures = sent;
    figures["goods_cnt"] = money::to_json(money::Quantity{line.goods_cnt});
    figures["goods_price"] = money::to_json(money::Amount{line.goods_price});
    auto total = line_total(rule, figures);
    if (!total) return total.refusal();
    auto sent_total = money::read<money::Amount>(sent.value("total_money", json()), "金额");
    if (!sent_total) return line_refusal(row, sent_total.refusal().message);
    if (!money::agrees(*sent_total, *total)) {
        return line_refusal(row, "金额与数量、单价不符（应为" + money::to_text(total->units, 3) + "元" + "）");
    }
    line.total_money = sent_total->units;
    line.data["total_ori_money"] = money::to_json(money::Amount{*ori_total});
    return line;
}

}  // namespace

Result<std::vector<TradingLine>> read_lines(const Scope& scope, const TotalRule& rule, const json& sent) {
    std::vector<TradingLine> lines;
    if (!sent.is_array()) return lines;
    std::size_t row = 0;
    for (const auto& entry : sent) {
        if (!entry.is_object() || (text_field(entry, "goods_name").empty() && text_field(entry, "goods_id").empty())) continue;
        auto line = read_line(scope, rule, entry, ++row);
        if (!line) return line.refusal();
        lines.push_back(std::move(*line));
    }
    return lines;
}

}  // namespace cloud::documents
