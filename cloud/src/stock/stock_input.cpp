/*
 * Reads a stock document request into a `StockDocument` and its lines, returning a refusal at the
 * first bad field. `read_stock_document` checks the business type, the date and the header texts.
 * It then reads each entry of `orders_goods` through `read_line`, whose messages carry the line's
 * 1-based position. A single bad line refuses the whole document, so no partial document is
 * returned.
 */
#include "cloud/domain/document_fields.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/money/wire.hpp"
#include "cloud/stock/stock_orders.hpp"

namespace cloud::stock {
namespace {

using nlohmann::json;

// `number` is 1-based, so the third line's messages start with "#3:". A goods id is required, and
// the price defaults to 0 when absent.
Result<StockLine> read_line(const json& row, std::size_t number) {
    const std::string prefix = "#" + std::to_string(number) + ":";
    if (!row.is_object() || text_field(row, "goods_id").empty()) return Refusal{"INVALID_PARAM", prefix + "请选择商品"};
    auto quantity = money::read<money::Quantity>(row.value("goods_cnt", json{}), prefix + "数量");
    if (!quantity) return quantity.refusal();
    auto price = money::read<money::Amount>(row.value("goods_price", json(0)), prefix + "单价");
    if (!price) return price.refusal();
    if (auto checked = check_text(text_field(row, "remark"), prefix + "备注"); !checked) return checked.refusal();
    // Copies the named array as it stands; an absent or non-array field becomes an empty array.
    const auto list_of = [&](std::string_view key) {
        const auto found = row.find(key);
        return found != row.end() && found->is_array() ? *found : json::array();
    };
    return StockLine{.goods_id = text_field(row, "goods_id"),
                     .goods_sku_id = text_field(row, "goods_sku_id"),
                     .goods_unit = text_field(row, "goods_unit"),
                     .goods_cnt = *quantity,
                     .goods_price = *price,
                     .src_line_id = text_field(row, "src_line_id"),
                     .remark = text_field(row, "remark"),
                     .snlist = list_of("snlist"),
                     .bnlist = list_of("bnlist")};
}

}  // namespace

Result<StockDocument> read_stock_document(const json& data, std::int64_t now_ms) {
    const auto kind = data.find("stk_type");
    // Only checks that the type is an integer; this read does not match the value against any
    // table of kinds.
    if (kind == data.end() || !kind->is_number_integer()) return Refusal{"INVALID_PARAM", "请选择业务类型"};
    // 0: the save dates it now.
    auto date = document_date(data.value("orders_date", json()), "业务日期", now_ms);
    if (!date) return date.refusal();
    StockDocument document{.stk_type = kind->get<int>(),
                           .warehouse_id = text_field(data, "warehouse_id"),
                           .orders_date = date->value_or(0),
                           .orders_no = text_field(data, "orders_no"),
                           .remark = text_field(data, "remark"),
                           .rel_orders_type = text_field(data, "rel_orders_type"),
                           .rel_orders_id = text_field(data, "rel_orders_id")};
    // A relation type without a related id is cleared, so it is never stored alone.
    if (document.rel_orders_id.empty()) document.rel_orders_type.clear();
    const auto lines = data.find("orders_goods");
    // A missing, non-array or empty line list is refused before any line is read.
    if (lines == data.end() || !lines->is_array() || lines->empty()) return Refusal{"INVALID_PARAM", "请添加商品"};
    for (std::size_t i = 0; i < lines->size(); ++i) {
        auto line = read_line((*lines)[i], i + 1);
        if (!line) return line.refusal();
        document.lines.push_back(std::move(*line));
    }
    return document;
}

}  // namespace cloud::stock
