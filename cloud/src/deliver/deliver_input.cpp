/*
 * Applies a request's fields onto a delivery order. Only keys that are present and not null are
 * read, and each is validated; the first refusal stops the merge, so an update changes just the
 * fields it sends. Contacts, texts, dates, measures, fees and images are merged in turn.
 * check_complete then requires a complete receiver and a goods name.
 */
#include "cloud/deliver/deliver_input.hpp"

#include "cloud/deliver/contact_block.hpp"
#include "cloud/domain/document_fields.hpp"
#include "cloud/json/wire_values.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/money/wire.hpp"
#include "cloud/storage/company_files.hpp"
#include "cloud/text.hpp"

namespace cloud::deliver {
namespace {

using nlohmann::json;

constexpr std::size_t max_images = 3;

Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }

// contains is tested first, so the const lookup never meets a missing key.
bool sent(const json& data, const char* key) { return data.contains(key) && !data[key].is_null(); }

// Non-string values are refused rather than converted, and the text is trimmed before its length
// is checked.
Result<std::string> bounded_text(const json& data, const char* key, std::string_view label, std::size_t limit) {
    if (!data[key].is_string()) return invalid(std::string{label} + "格式不正确");
    auto text = trimmed(data[key].get<std::string>());
    if (auto checked = check_text(text, label, limit); !checked) return checked.refusal();
    return text;
}

// Thousandths of a kg or m³, not below zero.
Result<std::int64_t> measure(const json& value, std::string_view label) {
    auto units = money::read_scaled(value, 3, label);
    if (!units) return units.refusal();
    if (*units < 0) return invalid(std::string{label} + "不能小于0");
    return *units;
}

Result<json> images(const Scope& scope, const json& value) {
    // The count is checked before the content. Each URL must be a string that the company's file
    // store recognises, so four images are refused even if every one is valid.
    if (!value.is_array() || value.size() > max_images) return invalid("附件图片最多3张");
    for (const auto& url : value) {
        if (!url.is_string() || !storage::is_company_file(scope.db, scope.company_id, url.get<std::string>())) {
            return invalid("附件图片不正确");
        }
    }
    return value;
}

Outcome merge_texts(DeliverOrder& order, const json& data) {
    const struct {
        const char* key;
        const char* label;
        std::size_t limit;
        // Member pointers let one loop write each checked text into its own DeliverOrder field.
        std::string DeliverOrder::*field;
    } texts[] = {{"goods_name", "物品名称", 100, &DeliverOrder::goods_name},
                 {"goods_tyname", "物品大类", 50, &DeliverOrder::goods_tyname},
                 {"remark", "备注信息", 200, &DeliverOrder::remark},
                 {"express_code", "快递公司编码", 50, &DeliverOrder::express_code},
                 {"express_name", "快递公司", 50, &DeliverOrder::express_name},
                 {"express_no", "快递单号", 50, &DeliverOrder::express_no}};
    for (const auto& text : texts) {
        if (!sent(data, text.key)) continue;
        auto value = bounded_text(data, text.key, text.label, text.limit);
        if (!value) return value.refusal();
        order.*text.field = std::move(*value);
    }
    // The source's number stays with its link.
    if (sent(data, "rel_no") && order.rel_id.empty()) {
        auto value = bounded_text(data, "rel_no", "订单编号", 50);
        if (!value) return value.refusal();
        order.rel_no = std::move(*value);
    }
    return done();
}

Outcome merge_figures(const Scope& scope, DeliverOrder& order, const json& data) {
    if (sent(data, "orders_date")) {
        auto date = document_date(data["orders_date"], "发货日期", scope.now_ms);
        if (!date) return date.refusal();
        // document_date yields an optional inside a result, and an empty inner value leaves the
        // stored date unchanged.
        if (*date) order.orders_date = **date;
    }
    for (auto [key, label, field] :
         {std::tuple{"weight", "货物重量", &DeliverOrder::weight_milli}, std::tuple{"volume", "货物体积", &DeliverOrder::volume_milli}}) {
        if (!sent(data, key)) continue;
        auto value = measure(data[key], label);
        if (!value) return value.refusal();
        order.*field = *value;
    }
    if (sent(data, "fee_money")) {
        // The fee is read at scale 2 as cents and is refused below zero.
        auto cents = money::read_scaled(data["fee_money"], 2, "快递费用");
        if (!cents) return cents.refusal();
        if (*cents < 0) return invalid("快递费用不能小于0");
        order.fee_cents = *cents;
    }
    if (sent(data, "fee_paytype")) {
        const auto paytype = integer_value(data["fee_paytype"]);
        // Only 0, 1 and 9 are accepted; a non-integer or any other number is refused.
        if (!paytype || (*paytype != 0 && *paytype != 1 && *paytype != 9)) return invalid("费用支付方式不正确");
        order.fee_paytype = *paytype;
    }
    return done();
}

}  // namespace

Result<DeliverOrder> merge_form(const Scope& scope, DeliverOrder order, const json& data) {
    // The order arrives by value, so a refusal at any step leaves the caller's copy untouched.
    if (!data.is_object()) return invalid("缺少单据数据");
    if (sent(data, "rec_man")) {
        // Contacts are read with complete false so partial blocks can be saved; completeness is
        // checked separately.
        auto block = read_contact(data["rec_man"], "收件信息", false);
        if (!block) return block.refusal();
        order.rec_man = std::move(*block);
    }
    if (sent(data, "send_man")) {
        auto block = read_contact(data["send_man"], "寄件信息", false);
        if (!block) return block.refusal();
        order.send_man = std::move(*block);
    }
    if (auto merged = merge_texts(order, data); !merged) return merged.refusal();
    if (auto merged = merge_figures(scope, order, data); !merged) return merged.refusal();
    if (sent(data, "imgs")) {
        auto checked = images(scope, data["imgs"]);
        if (!checked) return checked.refusal();
        order.imgs = std::move(*checked);
    }
    return order;
}

Outcome check_complete(const DeliverOrder& order) {
    // Only the receiver must be complete; the sender block may stay partial.
    if (auto receiver = read_contact(order.rec_man, "收件信息", true); !receiver) return receiver.refusal();
    if (order.goods_name.empty()) return invalid("请填写物品名称");
    return done();
}

}  // namespace cloud::deliver
