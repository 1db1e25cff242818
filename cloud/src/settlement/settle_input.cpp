/*
 * Reads a settlement request body into a SettleInput, checking each field's form and returning the
 * first refusal it meets. read_settle_input resolves the settle type first, because the type
 * supplies the default document kind for items. It then reads amounts, the date, texts, vouchers,
 * items and detail rows through the helpers below, in that order. No business rule about parties,
 * accounts or open amounts runs here.
 */
#include "settle_input.hpp"

#include "settle_access.hpp"
#include "cloud/domain/document_fields.hpp"
#include "cloud/json/wire_values.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/money/wire.hpp"

namespace cloud::settlement {
namespace {

using nlohmann::json;

constexpr std::size_t voucher_limit = 3;

// An absent, null or empty-string field counts as 0; anything else goes through
// money::read_scaled, which reports failures under `label`.
Result<std::int64_t> amount_of(const json& data, std::string_view field, std::string_view label) {
    const auto found = data.find(field);
    if (found == data.end() || found->is_null() || (found->is_string() && found->get_ref<const std::string&>().empty())) {
        return std::int64_t{0};
    }
    return money::read_scaled(*found, 1, label);
}

Result<json> vouchers_of(const json& data) {
    // A missing key defaults to an empty array, and an explicit null is accepted as empty too.
    const auto sent = data.value("vouchers", json::array());
    if (sent.is_null()) return json::array();
    // A non-array, or more than voucher_limit (3) entries, is refused before any entry is checked.
    if (!sent.is_array() || sent.size() > voucher_limit) return invalid("附件凭证最多3张");
    for (const auto& url : sent) {
        if (!url.is_string()) return invalid("附件凭证不正确");
        if (auto checked = check_text(url.get<std::string>(), "附件凭证"); !checked) return checked.refusal();
    }
    return sent;
}

Result<std::vector<ItemInput>> items_of(const json& data, const SettleType& type) {
    std::vector<ItemInput> items;
    const auto sent = data.value("orders_list", json::array());
    if (sent.is_null()) return items;
    if (!sent.is_array()) return invalid("结算明细不正确");
    for (const auto& entry : sent) {
        ItemInput item{text_field(entry, "orders_id"), text_field(entry, "orders_type")};
        if (item.orders_id.empty()) return invalid("结算明细缺少单据");
        // An item sent with no type, or with type "1", takes the settle type's orders_type, so it
        // is later matched against documents of that kind.
        if (item.orders_type.empty() || item.orders_type == "1") item.orders_type = std::string{type.orders_type};
        auto money = amount_of(entry, "settle_money", "结算金额");
        if (!money) return money.refusal();
        item.settle_money = *money;
        item.remark = text_field(entry, "remark");
        if (auto checked = check_text(item.remark, "明细备注"); !checked) return checked.refusal();
        items.push_back(std::move(item));
    }
    return items;
}

Result<std::vector<DetailInput>> details_of(const json& data) {
    std::vector<DetailInput> details;
    const auto sent = data.value("subject_list", json::array());
    if (sent.is_null()) return details;
    if (!sent.is_array()) return invalid("明细项目不正确");
    // A row left empty on the screen travels too: no name and 0.
    for (const auto& entry : sent) {
        DetailInput detail{text_field(entry, "name"), text_field(entry, "code")};
        auto amount = amount_of(entry, "amount", "明细金额");
        if (!amount) return amount.refusal();
        detail.amount = *amount;
        detail.remark = text_field(entry, "remark");
        // Name, code and remark each get the same text check under their own label.
        for (const auto& [text, label] : {std::pair{detail.name, "项目名称"}, {detail.code, "项目编码"}, {detail.remark, "明细备注"}}) {
            if (auto checked = check_text(text, label); !checked) return checked.refusal();
        }
        if (detail.amount < 0) {
            // A nameless row is named by its 1-based position, so a negative third row is reported
            // as 项3.
            return invalid("明细金额不能小于0：" + (detail.name.empty() ? "项" + std::to_string(details.size() + 1) : detail.name));
        }
        details.push_back(std::move(detail));
    }
    return details;
}

}  // namespace

Result<SettleInput> read_settle_input(std::string_view kind, const json& data, std::int64_t now_ms) {
    if (!data.is_object()) return invalid("缺少单据数据");
    SettleInput input;
    // When integer_value yields nothing, type stays null and the check below refuses it.
    const auto type_value = integer_value(data.value("settle_type", json()));
    input.type = type_value ? find_settle_type(static_cast<int>(*type_value)) : nullptr;
    // Balance and transfer records are the cloud's own.
    const bool cloud_only = input.type && input.type->kind == "dailyIncpay" && input.type->value >= 60;
    // The type must also belong to the requested kind, so a type of another kind is refused the
    // same way as an unknown one.
    if (!input.type || input.type->kind != kind || cloud_only) return invalid("结算类型不正确");
    input.biz_type = static_cast<int>(integer_value(data.value("biz_type", json())).value_or(0));
    input.biz_id = text_field(data, "biz_id");
    input.account_id = text_field(data, "account_id");
    auto actual = amount_of(data, "actual_money", "实收金额");
    if (!actual) return actual.refusal();
    input.actual_money = *actual;
    auto discount = amount_of(data, "discount_money", "优惠金额");
    if (!discount) return discount.refusal();
    input.discount_money = *discount;
    // The sign checks run after both amounts are read, so a malformed discount is refused before a
    // negative actual amount.
    if (input.actual_money < 0) return invalid("金额不能小于0");
    if (input.discount_money < 0) return invalid("优惠金额不能小于0");
    // document_date gets now_ms for its bounds; orders_date stays optional here, and create_record
    // falls back to now when it is empty.
    auto date = document_date(data.value("orders_date", json()), "业务日期", now_ms);
    if (!date) return date.refusal();
    input.orders_date = *date;
    input.orders_no = text_field(data, "orders_no");
    input.remark = text_field(data, "remark");
    if (auto checked = check_text(input.remark, "备注"); !checked) return checked.refusal();
    auto vouchers = vouchers_of(data);
    if (!vouchers) return vouchers.refusal();
    input.vouchers = *vouchers;
    // Dereferencing type is safe past the type check, which refused a null one.
    auto items = items_of(data, *input.type);
    if (!items) return items.refusal();
    input.items = std::move(*items);
    input.subject_id = text_field(data, "subject_id");
    auto details = details_of(data);
    if (!details) return details.refusal();
    input.details = std::move(*details);
    return input;
}

}  // namespace cloud::settlement
