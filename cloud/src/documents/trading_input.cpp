/*
 * Reads a trading document save request into a TradingInput in a fixed order: party, lines, header
 * figures, then texts and dates. It stops at the first refusal. Each line becomes a LineInput with
 * typed quantity, price and totals, keeps its raw JSON for the amount expression, and keeps a
 * filtered copy for storage. Figures go through money::read with a display label; optional ones
 * read as zero, while the client's header totals stay empty when not sent. Texts pass check_text
 * under their labels.
 */
#include "trading_input.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "cloud/domain/document_fields.hpp"
#include "cloud/json/wire_values.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/money/wire.hpp"
#include "cloud/documents/trading_record.hpp"

namespace cloud::documents {
namespace {

using nlohmann::json;

// Fields the cloud keeps or derives: never taken from the request.
constexpr std::string_view kept_fields[] = {"_id",       "line_id",     "stock_cnt",   "goods_id",   "goods_sku_id", "goods_unit",
                                            "goods_cnt", "goods_price", "total_money", "trace_type", "has_trace",    "sales_goods_cnt"};

// The names the line table shows for its default text columns.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> line_labels{
    {{"goods_name", "商品名称"}, {"goods_no", "商品编号"}, {"goods_spec", "规格属性"}, {"goods_unit", "单位"}, {"remark", "备注"}}};

Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }

// row is 1-based among the kept lines and goes in front of the problem text.
Refusal line_refusal(std::size_t row, const std::string& problem) { return invalid("第" + std::to_string(row) + "行商品：" + problem); }

// Client keys beginning with "__", cost fields and kept_fields are dropped. This means goods_cnt
// or total_money in the stored data is never the client's copy; read_line later writes
// total_ori_money back in wire form.
json free_fields(const json& sent) {
    json data = json::object();
    for (const auto& [name, value] : sent.items()) {
        if (name.starts_with("__") || is_cost_field(name)) continue;
        if (std::find(std::begin(kept_fields), std::end(kept_fields), name) != std::end(kept_fields)) continue;
        data[name] = value;
    }
    return data;
}

// Missing, null and empty text read as 0.
template <typename Figure>
Result<Figure> optional_figure(const json& sent, std::string_view name, std::string_view label) {
    const auto found = sent.find(name);
    // An empty string counts as absent, but any other value, 0 included, goes to money::read and
    // may be refused there.
    if (found == sent.end() || found->is_null() || (found->is_string() && found->get_ref<const std::string&>().empty())) return Figure{};
    return money::read<Figure>(*found, label);
}

Outcome check_line_texts(const json& sent, std::size_t row) {
    // Only string values are checked, unknown fields included. A field missing from line_labels is
    // named by its own key, and the first failure is refused with the row.
    for (const auto& [name, value] : sent.items()) {
        if (!value.is_string()) continue;
        const auto known = std::find_if(line_labels.begin(), line_labels.end(), [&](const auto& entry) { return entry.first == name; });
        const std::string label{known == line_labels.end() ? std::string_view{name} : known->second};
        if (auto checked = check_text(value.get_ref<const std::string&>(), label); !checked) {
            return line_refusal(row, checked.refusal().message);
        }
    }
    return done();
}

Result<LineInput> read_line(const json& sent, std::size_t row) {
    LineInput line{.row = row,
                   .line_id = text_field(sent, "line_id"),
                   .goods_id = text_field(sent, "goods_id"),
                   .goods_sku_id = text_field(sent, "goods_sku_id"),
                   .goods_unit = text_field(sent, "goods_unit"),
                   .sent = sent,
                   .data = free_fields(sent)};
    // goods_cnt has no default: an absent one reaches money::read as null. Zero is always refused,
    // and a negative count passes only when the line sets reverse.
    auto count = money::read<money::Quantity>(sent.value("goods_cnt", json()), "数量");
    if (!count) return line_refusal(row, count.refusal().message);
    line.goods_cnt = *count;
    if (line.goods_cnt.units == 0) return line_refusal(row, "数量不能为0");
    if (line.goods_cnt.units < 0 && !flag_field(sent, "reverse")) return line_refusal(row, "数量不能小于0");
    // An absent price reads as 0, and a negative price is refused even on a reverse line.
    auto price = money::read<money::Amount>(sent.value("goods_price", json(0)), "单价");
    if (!price) return line_refusal(row, price.refusal().message);
    if (price->units < 0) return line_refusal(row, "单价不能小于0");
    line.goods_price = *price;
    auto original = optional_figure<money::Amount>(sent, "goods_ori_price", "goods_ori_price");
    if (!original) return line_refusal(row, original.refusal().message);
    if (original->units < 0) return line_refusal(row, "原价不能小于0");
    // The rate is checked only when present and not empty, within 0 to 999 times Percent::scale.
    // It is not kept as a typed figure; it stays in data through free_fields.
    if (sent.contains("goods_rate") && !sent["goods_rate"].is_null() && sent["goods_rate"] != "") {
        auto rate = money::read<money::Percent>(sent["goods_rate"], "折扣");
        if (!rate) return line_refusal(row, rate.refusal().message);
        if (rate->units < 0 || rate->units > 999 * money::Percent::scale) return line_refusal(row, "折扣须在0～999之间");
    }
    auto original_total = optional_figure<money::Amount>(sent, "total_ori_money", "total_ori_money");
    if (!original_total) return line_refusal(row, original_total.refusal().message);
    // total_money is required like the count; placing the line later checks it against the
    // layout's expression.
    auto total = money::read<money::Amount>(sent.value("total_money", json()), "金额");
    if (!total) return line_refusal(row, total.refusal().message);
    line.total_money = *total;
    // Texts are checked after the figures, so a bad figure on a line is reported before a bad text
    // on the same line.
    if (auto texts = check_line_texts(sent, row); !texts) return texts.refusal();
    line.total_ori_money = *original_total;
    // Written back in wire form, zero when it was not sent, so data always holds a value read by
    // money::read.
    line.data["total_ori_money"] = money::to_json(line.total_ori_money);
    return line;
}

// The lines as sent, without blank ones.
Result<std::vector<LineInput>> read_lines(const json& sent) {
    std::vector<LineInput> lines;
    // A missing or non-array line list gives no lines, not a refusal.
    if (!sent.is_array()) return lines;
    std::size_t row = 0;
    for (const auto& entry : sent) {
        // A line is blank when it is not an object or has neither goods_name nor goods_id. Blank
        // lines do not advance row: for [blank, A], line A is row 1.
        if (!entry.is_object() || (text_field(entry, "goods_name").empty() && text_field(entry, "goods_id").empty())) continue;
        auto line = read_line(entry, ++row);
        if (!line) return line.refusal();
        lines.push_back(std::move(*line));
    }
    return lines;
}

Outcome read_party(const Kind& kind, const json& data, TradingInput& input) {
    // Customer kinds fall back from store_id to receiver_id, and the party object falls back from
    // store to receiver. Supplier kinds have no fallback. An empty party object is accepted; only
    // an empty id is refused.
    input.party_id = text_field(data, kind.customer ? "store_id" : "supplier_id");
    if (input.party_id.empty() && kind.customer) input.party_id = text_field(data, "receiver_id");
    if (input.party_id.empty()) return invalid(kind.customer ? "请选择客户" : "请选择供应商");
    input.party = object_field(data, kind.customer ? "store" : "supplier");
    if (input.party.empty() && kind.customer) input.party = object_field(data, "receiver");
    return done();
}

template <typename Figure>
Outcome read_sent(const json& data, std::string_view name, std::string_view label, std::optional<Figure>& into) {
    const auto found = data.find(name);
    if (found == data.end() || found->is_null()) return done();
    auto figure = money::read<Figure>(*found, label);
    if (!figure) return figure.refusal();
    into = *figure;
    return done();
}

Outcome read_figures(const json& data, TradingInput& input) {
    // The fee and the whole-order discount read as zero when absent or blank.
    auto fee = optional_figure<money::Amount>(data, "orders_extend_fee", "其他费用");
    if (!fee) return fee.refusal();
    auto discount = optional_figure<money::Amount>(data, "orders_discount_money", "整单优惠");
    if (!discount) return discount.refusal();
    input.extend_fee = *fee;
    input.discount = *discount;
    auto& sent = input.sent;
    // Every read_sent runs while the list is built, before the loop looks at the results. The
    // first failure in listed order is then returned.
    for (const auto& outcome : {read_sent(data, "goods_total_count", "商品数量", sent.goods_total_count),
                                read_sent(data, "goods_original_money", "商品原价金额", sent.goods_original_money),
                                read_sent(data, "goods_discount_money", "商品优惠金额", sent.goods_discount_money),
                                read_sent(data, "goods_total_money", "商品金额", sent.goods_total_money),
                                read_sent(data, "orders_total_money", "订单金额", sent.orders_total_money)}) {
        if (!outcome) return outcome;
    }
    return done();
}

Outcome read_texts(const Kind& kind, const json& data, std::int64_t now_ms, TradingInput& input) {
    // Both remark fields are checked even though only one is kept, since remark falls back to
    // orders_remark below.
    for (const auto& [field, label] : {std::pair{"remark", "订单备注"}, std::pair{"orders_remark", "订单备注"},
                                       std::pair{"create_remark", "内部备注"}, std::pair{"reason_content", "退货说明"}}) {
        if (auto checked = check_text(text_field(data, field), label); !checked) return checked;
    }
    input.remark = text_field(data, "remark");
    if (input.remark.empty()) input.remark = text_field(data, "orders_remark");
    input.orders_no = text_field(data, "orders_no");
    input.salesman_id = text_field(data, "create_mid");
    // The salesman falls back from create_mid to sale_manid; empty means none was chosen.
    if (input.salesman_id.empty()) input.salesman_id = text_field(data, "sale_manid");
    auto date = document_date(data.value("orders_date", json()), "开单日期", now_ms);
    if (!date) return date.refusal();
    input.orders_date = *date;
    // Delivery fields are read only for kinds that deliver. deliver_type is clamped, so 7 becomes
    // 3 and an absent or non-integer value becomes 0. extend_fees is taken only when it is an
    // array and otherwise stays empty.
    if (kind.delivers) {
        input.create_remark = text_field(data, "create_remark");
        input.deliver_type = std::clamp<std::int64_t>(integer_value(data.value("deliver_type", json())).value_or(0), 0, 3);
        auto deliver_date = document_date(data.value("deliver_date", json()), "发货日期", now_ms);
        if (!deliver_date) return deliver_date.refusal();
        input.deliver_date = *deliver_date;
        input.prepare_id = text_field(data, "prepare_id");
        const auto fees = data.find("orders_extend_fees");
        if (fees != data.end() && fees->is_array()) input.extend_fees = *fees;
    }
    // Reason fields are read only for kinds without undo_later_steps and otherwise stay 0 and
    // empty.
    if (!kind.undo_later_steps) {
        input.reason_type = integer_value(data.value("reason_type", json())).value_or(0);
        input.reason_content = text_field(data, "reason_content");
    }
    return done();
}

}  // namespace

Result<TradingInput> read_trading_input(const Kind& kind, const json& data, std::int64_t now_ms) {
    // A request that is not an object gets the same message as a missing party.
    if (!data.is_object()) return invalid(kind.customer ? "请选择客户" : "请选择供应商");
    TradingInput input;
    // The party is read first, so a request missing both party and valid lines is refused for the
    // party.
    if (auto party = read_party(kind, data, input); !party) return party.refusal();
    auto lines = read_lines(data.value("orders_goods", json()));
    if (!lines) return lines.refusal();
    input.lines = std::move(*lines);
    if (auto figures = read_figures(data, input); !figures) return figures.refusal();
    if (auto texts = read_texts(kind, data, now_ms, input); !texts) return texts.refusal();
    return input;
}

}  // namespace cloud::documents
