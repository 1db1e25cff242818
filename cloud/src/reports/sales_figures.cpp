/*
 * Turns the integer sums of one grouped row, or of the totals, into the figures a sales report
 * answers. sum_of reads each sum and treats a missing one as 0. figures builds line-level or
 * document-level fields from the sums, then adds the net amount, its share of a given whole and,
 * when allowed, cost, profit and margin. entry_fields picks a row's id and label fields by the
 * engine grouping, and entry_name takes the first text among them to break ties in ranking.
 */
#include "sales_figures.hpp"

#include "cloud/money/arithmetic.hpp"
#include "cloud/money/wire.hpp"

namespace cloud::reports {
namespace {

using nlohmann::json;

// These scales are the divisors handed to money::to_json. For example, 12345 tenths of a fen are
// answered as 1234.5 fen, and 2500 thousandths as 2.5 base units.
constexpr std::int64_t money_scale = 10;       // tenths of a fen per fen
constexpr std::int64_t quantity_scale = 1000;  // thousandths per base unit
constexpr std::int64_t percent_scale = 100;    // rates with two decimals

// part ÷ whole × 100 with two decimals, half away from zero; 0 of nothing.
json percent(std::int64_t part, std::int64_t whole) {
    if (whole == 0) return 0;
    // Multiplies by 100 for percent and by 100 again for two decimals, in 128 bits so the product
    // can't overflow before dividing. Example: 1234 of 5000 gives 12,340,000 ÷ 5000 = 2468
    // hundredths, answered as 24.68. When rounded_quotient yields nothing, 0 is answered.
    const auto hundredths = money::rounded_quotient(static_cast<__int128>(part) * 100 * percent_scale, whole);
    return money::to_json(hundredths.value_or(0), percent_scale);
}

// One side, orders or refunds, of a document row; the count is answered as summed, with no
// quantity scale.
json side(const json& sums, const char* amount, const char* count, const char* discount, const char* fee) {
    return {{"orders_amount", fen(sum_of(sums, amount))},
            {"orders_count", sum_of(sums, count)},
            {"discount_amount", fen(sum_of(sums, discount))},
            {"extentfee_amount", fen(sum_of(sums, fee))}};
}

}  // namespace

std::int64_t sum_of(const json& sums, const char* name) {
    const auto found = sums.find(name);
    // A float or string under the name counts as 0, the same as an absent one.
    return found != sums.end() && found->is_number_integer() ? found->get<std::int64_t>() : 0;
}

json fen(std::int64_t units) { return money::to_json(units, money_scale); }

std::int64_t net_amount(const json& sums, Level level) {
    return level == Level::lines ? sum_of(sums, "sales_amount") - sum_of(sums, "refund_amount")
                                 : sum_of(sums, "orders_amount") - sum_of(sums, "refund_amount");
}

// total_amount and its share of `whole` are shared by both levels. Lines add quantities, while
// documents add a block per side plus net goods, discount and fee. The profit rate divides by the
// net amount, so a zero net answers 0.
json figures(const json& sums, Level level, std::int64_t whole, bool with_cost) {
    json row = json::object();
    const std::int64_t amount = net_amount(sums, level);
    if (level == Level::lines) {
        row["sales_amount"] = fen(sum_of(sums, "sales_amount"));
        row["sales_count"] = money::to_json(sum_of(sums, "sales_count"), quantity_scale);
        row["refund_amount"] = fen(sum_of(sums, "refund_amount"));
        row["refund_count"] = money::to_json(sum_of(sums, "refund_count"), quantity_scale);
        // Net quantity: 5000 sold and 1500 refunded thousandths give 3.5 base units.
        row["total_count"] = money::to_json(sum_of(sums, "sales_count") - sum_of(sums, "refund_count"), quantity_scale);
    } else {
        row["orders"] = side(sums, "orders_amount", "orders_count", "orders_discount", "orders_fee");
        row["refund"] = side(sums, "refund_amount", "refund_count", "refund_discount", "refund_fee");
        row["total_goods_amount"] = fen(sum_of(sums, "orders_goods") - sum_of(sums, "refund_goods"));
        row["total_discount_amount"] = fen(sum_of(sums, "orders_discount") - sum_of(sums, "refund_discount"));
        row["total_extentfee_amount"] = fen(sum_of(sums, "orders_fee") - sum_of(sums, "refund_fee"));
        // Documents take their net count from its own sum rather than subtracting refund_count.
        row["total_count"] = money::to_json(sum_of(sums, "net_count"), quantity_scale);
    }
    row["total_amount"] = fen(amount);
    row["total_rate"] = percent(amount, whole);
    if (with_cost) {
        const std::int64_t cost = sum_of(sums, "cost_amount");
        row["total_cost_amount"] = fen(cost);
        row["total_profit_amount"] = fen(amount - cost);
        row["total_profit_rate"] = percent(amount - cost, amount);
    }
    return row;
}

json entry_fields(const json& row, std::string_view grouping) {
    const json key = row.value("key", json());
    const auto label = [&](const char* name) { return row.contains(name) && !row[name].is_null() ? row[name] : json(); };
    json fields = json::object();
    if (grouping == "member") {
        // A member row keyed "creator" gets an empty object, with neither _id nor name.
        if (key == "creator") return fields;
        fields["_id"] = key;
        if (!label("name").is_null()) fields["name"] = label("name");
        return fields;
    }
    fields["_id"] = key;
    if (grouping == "date") {
        fields["date"] = key;
    } else if (grouping == "store") {
        fields["biz_id"] = key;
        if (!label("biz_name").is_null()) fields["biz_name"] = label("biz_name");
    } else if (grouping == "category") {
        fields["category_id"] = key;
    }
    for (const char* name : {"goods_name", "category_name", "brand_name"}) {
        // Rows keyed "none" take no goods, category or brand name, even when the row carries one.
        if (key != "none" && !label(name).is_null()) fields[name] = label(name);
    }
    return fields;
}

std::string entry_name(const json& fields) {
    // Returns the first string found, in this order; fields with none of them give an empty name.
    for (const char* name : {"name", "biz_name", "goods_name", "category_name", "brand_name", "date"}) {
        if (fields.contains(name) && fields[name].is_string()) return fields[name].get<std::string>();
    }
    return {};
}

}  // namespace cloud::reports
