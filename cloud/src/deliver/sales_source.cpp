/*
 * Fills a delivery document from a sales order. link_sales_order loads the order, refuses it
 * unless it may be delivered, and copies its id, number, customer, receiver contact and goods into
 * the document it was given. goods_names and goods_lines turn the order's lines into the summary
 * text and the goods list.
 */
#include "sales_source.hpp"

#include "cloud/deliver/contact_block.hpp"
#include "cloud/documents/trading_record.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/money/wire.hpp"

namespace cloud::deliver {
namespace {

using nlohmann::json;

constexpr std::size_t goods_name_limit = 100;

// The goods names of the lines, joined, cut to what the field holds.
std::string goods_names(const documents::TradingOrder& order) {
    std::string names;
    for (const auto& line : order.lines) {
        const auto name = text_field(line.data, "goods_name");
        if (name.empty()) continue;
        // Lines without a name are skipped, and the rest are joined with "、".
        names += (names.empty() ? "" : "、") + name;
    }
    std::size_t characters = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Counts characters by UTF-8 lead bytes (any byte not of the form 10xxxxxx); when the
        // 101st character starts at byte i, the text is cut before i, so a multi-byte character is
        // never split.
        if ((static_cast<unsigned char>(names[i]) & 0xC0) != 0x80 && ++characters > goods_name_limit) return names.substr(0, i);
    }
    return names;
}

json goods_lines(const documents::TradingOrder& order) {
    json lines = json::array();
    for (const auto& line : order.lines) {
        lines.push_back({{"goods_id", line.goods_id},
                         {"goods_sku_id", line.goods_sku_id},
                         {"goods_name", text_field(line.data, "goods_name")},
                         {"goods_unit", line.goods_unit},
                         {"goods_cnt", money::to_json(line.goods_cnt)}});
    }
    return lines;
}

}  // namespace

Result<DeliverOrder> link_sales_order(const Scope& scope, DeliverOrder order, std::string_view id) {
    const auto source = documents::load_order(scope.db, scope.company_id, id);
    // A missing, other-kind, voided or not-visible order all get the same NOT_FOUND, so the answer
    // does not reveal which case applied.
    if (!source || source->kind != sales_kind || source->voided || !sees(*scope.membership, source->create_uid, source->create_mid)) {
        return Refusal{"NOT_FOUND", "销售订单不存在"};
    }
    if (source->state == 9) return Refusal{"INVALID_STATE", "已完成的销售订单不能发货"};
    order.rel_type = std::string{sales_kind};
    order.rel_id = source->id;
    order.rel_no = source->orders_no;
    order.rec_id = source->party_id;
    auto receiver = read_contact(source->party, "收件信息", false);
    // When the party's contact cannot be read, rec_man stays as passed in; otherwise its name is
    // set to the party's name.
    if (receiver) {
        (*receiver)["name"] = text_field(source->party, "name");
        order.rec_man = std::move(*receiver);
    }
    order.goods_name = goods_names(*source);
    order.orders_goods = goods_lines(*source);
    return order;
}

}  // namespace cloud::deliver
