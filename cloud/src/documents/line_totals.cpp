/*
 * Works out a line's total_money from the layout's rule for that column. Two fabric rules convert
 * between yard and metre pricing, the expression rules run the column formula over the line, and
 * anything else is count times price. The rule is read from the company's stored layout by name; a
 * missing layout, bad JSON or missing column gives an empty rule.
 */
#include "cloud/documents/line_totals.hpp"

#include "cloud/documents/line_formula.hpp"
#include "cloud/json_fields.hpp"

namespace cloud::documents {
namespace {

using nlohmann::json;

// Metres in a yard: the fabric layouts price by the yard or by the metre.
const Exact yard = *parse_exact("0.9144");
const Exact hundred = Exact::whole(100);

bool ends_with(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool is_money_field(std::string_view name) {
    // Formula variables whose names end this way are divided by 100 before the formula sees them.
    return ends_with(name, "price") || ends_with(name, "money") || ends_with(name, "amount") || name == "orders_extend_fee";
}

// Exact units are 10^-9, so rounding to 3 places and dividing by 10^6 leaves whole thousandths:
// 37.5 becomes 37500.
money::Amount amount_of(Exact yuan) { return money::Amount{static_cast<std::int64_t>(yuan.rounded(3).units / 1'000'000)}; }

}  // namespace

TotalRule total_rule_of(const json& layout) {
    const auto columns = layout.is_object() ? layout.find("tableColumns") : layout.end();
    if (columns == layout.end() || !columns->is_array()) return {};
    for (const auto& column : *columns) {
        if (text_field(column, "name") != "total_money") continue;
        TotalRule rule{text_field(column, "valueFunc"), text_field(column, "valueArgs"), text_field(column, "label")};
        if (rule.label.empty()) rule.label = "金额";
        return rule;
    }
    return {};
}

TotalRule total_rule(db::Connection& db, std::string_view company_id, std::string_view layout_name) {
    auto row = db.query("SELECT data FROM theme_data WHERE company_id = ? AND name = ?", company_id, layout_name);
    if (!row.next()) return {};
    // Parsing without exceptions gives a discarded value on bad text, which isn't an object, so
    // total_rule_of returns no rule.
    return total_rule_of(json::parse(row.text(0), nullptr, false));
}

Result<money::Amount> line_total(const TotalRule& rule, const json& line) {
    const Exact count = exact_of(line.value("goods_cnt", json()));
    // Count 3 with goods_price 1250 gives price 12.5, a product of 37.5 and an amount of 37500.
    const Exact price = divided(exact_of(line.value("goods_price", json())), hundred);
    if (rule.func == "bhTotalMoneyFunc") return amount_of(divided(times(count, price), yard).rounded(2));
    if (rule.func == "bhMiTotalMoneyFunc") return amount_of(times(times(count, price), yard).rounded(2));
    // An expression rule with empty args falls back to count times price.
    const bool expression = (rule.func == "comTotalMoneyFunc" || rule.func == "comExpressionFunc") && !rule.args.empty();
    if (!expression) return amount_of(times(count, price));
    // The editor evaluates over the line in yuan.
    auto value = evaluate(rule.args, [&](const std::string& name) {
        if (!line.is_object() || !line.contains(name)) return Exact{};
        const Exact figure = exact_of(line[name]);
        return is_money_field(name) ? divided(figure, hundred) : figure;
    });
    if (!value) return Refusal{"INVALID_PARAM", "字段[" + rule.label + "]，计算错误：" + rule.args};
    return amount_of(*value);
}

}  // namespace cloud::documents
