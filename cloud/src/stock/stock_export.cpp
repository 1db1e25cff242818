/*
 * Exports the stock list, grouped per goods, as one sheet named "库存商品". `export_goods_stock`
 * removes paging from the request and optionally narrows it to the goods ids under "ids". It then
 * groups every matching record once through `grouped_stock` and gives `write_export` a row
 * callback that walks those groups with a shared cursor. `sheet_row` turns each group into cells
 * through `figures_of`, and leaves the cost-derived cells empty when the caller's price view hides
 * cost prices.
 */
#include "cloud/stock/stock_export.hpp"

#include <memory>
#include <string>
#include <vector>

#include "cloud/goods/goods_save.hpp"
#include "stock_groups.hpp"

namespace cloud::stock {
namespace {

using exporting::Cell;
using exporting::ColumnKind;
using nlohmann::json;

std::vector<exporting::Column> sheet_columns() {
    return {{"商品编号"},
            {"商品名称"},
            {"规格型号"},
            {"单位"},
            {"库存数量", ColumnKind::quantity},
            {"成本价", ColumnKind::money},
            {"库存总额", ColumnKind::money},
            {"预计销售", ColumnKind::money},
            {"预计利润", ColumnKind::money}};
}

// A cell with the string, or an empty cell when the value is not a string or is an empty string.
Cell text(const json& value) {
    return value.is_string() && !value.get_ref<const std::string&>().empty() ? Cell{value.get<std::string>()} : Cell{};
}

// Quantity is the available stock, remain minus holding. Profit is sales minus cost amount, so
// sales 5000 and cost amount 3200 give 1800. Sales is always filled; cost, cost amount and profit
// stay blank without `show_cost`.
exporting::Row sheet_row(const json& group, bool show_cost) {
    const auto figures = figures_of(group);
    const auto cost = [&](std::int64_t value) { return show_cost ? Cell{value} : Cell{}; };
    return {text(group["code"]),
            text(group["name"]),
            text(group["spec"]),
            text(group["unit"]),
            Cell{figures.remain - figures.holding},
            cost(figures.cost),
            cost(figures.cost_amount),
            Cell{figures.sales},
            cost(figures.sales - figures.cost_amount)};
}

// Only string entries of "ids" are kept. A missing or non-array "ids" gives an empty list, which
// leaves the export unnarrowed.
std::vector<db::Value> chosen_ids(const json& request) {
    std::vector<db::Value> ids;
    const auto found = request.find("ids");
    if (found == request.end() || !found->is_array()) return ids;
    for (const auto& id : *found) {
        if (id.is_string()) ids.emplace_back(id.get<std::string>());
    }
    return ids;
}

}  // namespace

Result<json> export_goods_stock(const Scope& scope, const json& request, const exporting::Destination& destination) {
    // A non-object request counts as an empty filter. Dropping the paging fields makes the export
    // cover every group instead of one page.
    json filter = request.is_object() ? request : json::object();
    filter.erase("pageNo");
    filter.erase("pageSize");
    const auto ids = chosen_ids(filter);
    auto grouped = std::make_shared<list::Grouped>(grouped_stock(scope, filter, StockGrouping::goods, {}, [&](list::Query& query) {
        if (!ids.empty()) query.where_in("b.goods_id", ids);
    }));
    const bool show_cost = goods::price_view(scope).cost_price;
    // The groups and the cursor sit behind shared pointers, so the callback captured by value
    // keeps them, and each call advances the same position.
    auto next = std::make_shared<std::size_t>(0);
    return exporting::write_export(destination, {"库存商品", sheet_columns(), [grouped, next, show_cost](exporting::Row& row) {
                                                     // Returns false once every group has been written,
                                                     // which ends the sheet; with no groups the first
                                                     // call already returns false.
                                                     if (*next == grouped->rows.size()) return false;
                                                     row = sheet_row(grouped->rows[(*next)++], show_cost);
                                                     return true;
                                                 }});
}

}  // namespace cloud::stock
