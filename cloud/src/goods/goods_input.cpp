/*
 * Turns a client's goods payload into a Goods value. Text, number and list fields are read
 * leniently, falling back to empty, zero or a default. Prices and unit scales are read as
 * fixed-point numbers, and the first bad one refuses the whole payload. read_goods validates the
 * units and entries before building the goods from them.
 */
#include <cmath>

#include "cloud/goods/goods_rules.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/json/wire_values.hpp"
#include "cloud/money/fixed.hpp"
#include "cloud/money/wire.hpp"
#include "cloud/text.hpp"
#include "input_fields.hpp"

namespace cloud::goods {
namespace {

using nlohmann::json;

Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }

// A missing or non-array key gives no texts; strings are trimmed, numbers are kept as their JSON
// text so that 12 becomes "12", and other kinds are dropped.
std::vector<std::string> texts_of(const json& object, std::string_view key) {
    std::vector<std::string> texts;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array()) return texts;
    for (const auto& item : *found) {
        if (item.is_string())
            texts.push_back(trimmed(item.get_ref<const std::string&>()));
        else if (item.is_number())
            texts.push_back(item.dump());
    }
    return texts;
}

// Blank is zero; otherwise the value is scaled to Amount's decimals, and negatives are refused
// with the field's label.
Result<std::int64_t> price_of(const json& entry, std::string_view key, std::string_view label) {
    const auto& value = member_of(entry, key);
    if (is_blank(value)) return std::int64_t{0};
    auto units = money::read_scaled(value, money::Amount::decimals, label);
    if (!units) return units.refusal();
    if (*units < 0) return invalid(std::string{label} + "不能为负数");
    return *units;
}

// Blank means 1000, one base unit; otherwise the value is read at three decimals, so 12 reads as
// 12000.
Result<std::int64_t> scale_of(const json& entry) {
    const auto& value = member_of(entry, "scale");
    if (is_blank(value)) return std::int64_t{1000};
    return money::read_scaled(value, 3, "换算比例");
}

// true and false read as 1 and 0, and anything integer_value rejects takes the fallback.
std::int64_t integer_of(const json& object, std::string_view key, std::int64_t fallback) {
    const auto& value = member_of(object, key);
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    return integer_value(value).value_or(fallback);
}

// Text is not parsed; non-numbers, NaN, infinities, zero and negatives all give 0.
double number_of(const json& object, std::string_view key) {
    const auto& value = member_of(object, key);
    const double number = value.is_number() ? value.get<double>() : 0;
    return std::isfinite(number) && number > 0 ? number : 0;
}

// Unlike the import, this form also carries 最低售价; the first bad price, in this order, refuses the
// entry.
Result<Prices> prices_of(const json& entry) {
    Prices prices;
    const std::pair<std::int64_t*, std::pair<std::string_view, std::string_view>> fields[] = {
        {&prices.price, {"price", "批发价"}},
        {&prices.market_price, {"market_price", "零售价"}},
        {&prices.min_price, {"min_price", "最低售价"}},
        {&prices.bid_price, {"bid_price", "进货价"}},
    };
    for (const auto& [target, field] : fields) {
        auto value = price_of(entry, field.first, field.second);
        if (!value) return value.refusal();
        *target = *value;
    }
    return prices;
}

Result<std::vector<GoodsUnit>> units_of(const json& data) {
    std::vector<GoodsUnit> units;
    const auto& list = member_of(data, "unit_list");
    // A missing unit_list gives no units rather than a refusal.
    if (!list.is_array()) return units;
    for (const auto& entry : list) {
        auto scale = scale_of(entry);
        if (!scale) return scale.refusal();
        units.push_back({text_of(entry, "unit"), *scale});
    }
    return units;
}

std::vector<GoodsSpec> specs_of(const json& data) {
    std::vector<GoodsSpec> specs;
    const auto& list = member_of(data, "spec_list");
    if (!list.is_array()) return specs;
    for (const auto& entry : list) specs.push_back({text_of(entry, "name"), text_of(entry, "code"), texts_of(entry, "values")});
    return specs;
}

Result<std::vector<SkuData>> skus_of(const json& data) {
    std::vector<SkuData> skus;
    const auto& list = member_of(data, "sku_datas");
    if (!list.is_array()) return skus;
    for (const auto& entry : list) {
        // Any entry that is not an object refuses the whole list.
        if (!entry.is_object()) return invalid("价格条目格式不正确");
        auto prices = prices_of(entry);
        if (!prices) return prices.refusal();
        auto scale = scale_of(entry);
        if (!scale) return scale.refusal();
        SkuData sku{.sku_id = text_of(entry, "sku_id"),
                    .name = text_of(entry, "name"),
                    .skus = texts_of(entry, "skus"),
                    .unit = text_of(entry, "unit"),
                    .scale = *scale,
                    .prices = *prices,
                    .code = text_of(entry, "code"),
                    .img = text_of(entry, "img"),
                    .zsort = integer_of(entry, "zsort", 0)};
        // An entry without sku_id falls back to its _id member.
        if (sku.sku_id.empty()) sku.sku_id = text_of(entry, "_id");
        skus.push_back(std::move(sku));
    }
    return skus;
}

}  // namespace

Result<Goods> read_goods(const json& data) {
    if (!data.is_object()) return invalid("参数错误");
    // Units and entries are read first, so a bad scale or price refuses before anything is built.
    auto units = units_of(data);
    if (!units) return units.refusal();
    auto skus = skus_of(data);
    if (!skus) return skus.refusal();
    // State defaults to 1 when absent, a negative warranty becomes 0, and true or any non-zero
    // sku_diff_price marks a multi-price goods.
    Goods goods{.code = text_of(data, "code"),
                .name = text_of(data, "name"),
                .state = integer_of(data, "state", 1),
                .cids = texts_of(data, "cids"),
                .imgs = texts_of(data, "imgs"),
                .remark = text_of(data, "remark"),
                .unit = text_of(data, "unit"),
                .unit_list = std::move(*units),
                .spec = text_of(data, "spec"),
                .spec_list = specs_of(data),
                .brand_id = text_of(data, "brand_id"),
                .supplier_id = text_of(data, "supplier_id"),
                .producer = text_of(data, "producer"),
                .weight = number_of(data, "weight"),
                .volume = number_of(data, "volume"),
                .warranty = std::max<std::int64_t>(0, integer_of(data, "warranty", 0)),
                .desc = text_of(data, "desc"),
                .sku_diff_price = integer_of(data, "sku_diff_price", 0) != 0,
                .sku_datas = std::move(*skus),
                .sales_unit = text_of(data, "sales_unit"),
                .purchase_unit = text_of(data, "purchase_unit"),
                .stock_unit = text_of(data, "stock_unit"),
                .trace_type = integer_of(data, "trace_type", 0)};
    return goods;
}

}  // namespace cloud::goods
