/*
 * Exports goods as a sheet in the layout the import reads. chosen_ids settles which goods to
 * include by running the list filter without paging, or by taking only the given ids. goods_sheet
 * wraps a RowWalk in the table's row callback, so rows are produced on demand. The walk loads
 * goods in batches and emits one row per entry, the first row of each goods carrying the goods'
 * own fields. export_goods hands the finished table to the export writer.
 */
#include "cloud/goods/goods_export.hpp"

#include <memory>
#include <string>
#include <vector>

#include "cloud/goods/goods_reads.hpp"
#include "cloud/goods/goods_save.hpp"
#include "cloud/goods/goods_store.hpp"
#include "cloud/list/run.hpp"

namespace cloud::goods {
namespace {

using exporting::Cell;
using exporting::ColumnKind;
using nlohmann::json;

// Loaded this many at a time, so a large export never holds every record.
constexpr std::size_t goods_per_load = 200;

// These lines are passed to the table as its notes and state the rules the import applies to this
// same layout.
const std::vector<std::string> sheet_notes{
    "商品导入注意事项",
    "1 商品名称、单位、批发价为必填项，商品编号确定商品的唯一性；",
    "2 单位一列同时填写换算关系：基础单位只写单位名（如：瓶），辅助单位写为「单位名(=换算数量基础单位)」（如：箱(=12瓶)，表示1箱=12瓶）；",
    "3 换算数量不得小于等于0；多单位时基础单位必须写在第一行；",
    "4 多规格商品每个规格的每个单位都要单独一行，规格型号与单位均需逐行填写，不得合并单元格；",
    "5 单价不填默认为批发价，税率不填默认为销售税率。",
};

// The order and count of these columns, thirteen, must match the cells sheet_row builds.
std::vector<exporting::Column> sheet_columns() {
    return {{"商品编号"},
            {"商品名称"},
            {"规格型号"},
            {"单位"},
            {"批发价", ColumnKind::money},
            {"零售价", ColumnKind::money},
            {"进货价", ColumnKind::money},
            {"条码"},
            {"库存数量", ColumnKind::quantity},
            {"分类"},
            {"品牌"},
            {"备注"},
            {"状态"}};
}

// For {"饮料","碳酸"} with "\\" this gives 饮料\碳酸, the path form the import splits again.
std::string joined(const std::vector<std::string>& names, const std::string& separator) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : separator) + name;
    return text;
}

// The first unit of unit_list is written bare; any other unit named by the entry gets
// unit_desc_of's text after its name, and a unit not in the list falls back to the bare name.
std::string unit_cell(const Goods& goods, const SkuData& sku) {
    for (const auto& unit : goods.unit_list) {
        if (unit.unit == sku.unit && &unit != &goods.unit_list.front()) return unit.unit + unit_desc_of(unit, goods.unit);
    }
    return sku.unit;
}

// Empty text becomes an empty cell rather than a text cell.
Cell text(const std::string& value) { return value.empty() ? Cell{} : Cell{value}; }

// The goods row carries the goods' own fields; the rows after it only what
// the import reads from a further row. Stock stays blank: importing the
// file again must not book it twice.
exporting::Row sheet_row(const Goods& goods, const SkuData& sku, bool goods_row, const PriceView& view) {
    const bool own_variant = !sku.name.empty();
    return {text(goods_row ? goods.code : sku.code),
            text(goods_row ? goods.name : std::string{}),
            text(own_variant ? sku.name : goods.spec),
            Cell{unit_cell(goods, sku)},
            Cell{sku.prices.price},
            Cell{sku.prices.market_price},
            view.bid_price ? Cell{sku.prices.bid_price} : Cell{},
            text(sku.code),
            Cell{},
            text(goods_row ? joined(goods.cid_names, "\\") : std::string{}),
            text(goods_row ? goods.brand_name : std::string{}),
            text(goods_row ? goods.remark : std::string{}),
            goods_row ? Cell{std::string{goods.state == 0 ? "停用" : "启用"}} : Cell{}};
}

// Paging keys are dropped so that every match is exported. A non-empty ids array replaces the
// filter with a plain company query on those ids, and any id that is not text is skipped.
std::vector<std::string> chosen_ids(const Scope& scope, const Extensions& extensions, const json& request) {
    json filter = request.is_object() ? request : json::object();
    filter.erase("pageNo");
    filter.erase("pageSize");
    auto query = goods_query(scope, extensions, filter);
    if (const auto ids = filter.find("ids"); ids != filter.end() && ids->is_array() && !ids->empty()) {
        std::vector<db::Value> values;
        for (const auto& id : *ids) {
            if (id.is_string()) values.emplace_back(id.get<std::string>());
        }
        query = list::Query{query.entity(), scope.company_id, json::object()};
        query.where_in("b.id", values);
    }
    return list::ids_of(scope.db, query, "b.id");
}

// Walks the goods a load at a time and their entries one row at a time.
struct RowWalk {
    Scope scope;
    std::vector<std::string> ids;
    PriceView view;
    std::size_t next_goods = 0;
    std::vector<Goods> loaded;
    std::size_t goods_index = 0;
    std::size_t sku_index = 0;

    bool next(exporting::Row& row) {
        // Steps past exhausted goods, including any with no entries, and loads the next batch once
        // the loaded one is spent; 450 ids load as batches of 200, 200 and 50.
        while (goods_index == loaded.size() || sku_index == loaded[goods_index].sku_datas.size()) {
            if (goods_index < loaded.size()) {
                ++goods_index;
                sku_index = 0;
                continue;
            }
            if (next_goods == ids.size()) return false;
            const auto end = std::min(ids.size(), next_goods + goods_per_load);
            loaded = load_goods_list(scope.db, scope.company_id, {ids.begin() + next_goods, ids.begin() + end});
            next_goods = end;
            goods_index = 0;
            sku_index = 0;
        }
        const auto& goods = loaded[goods_index];
        // Only the entry at index zero gets the goods row.
        row = sheet_row(goods, goods.sku_datas[sku_index], sku_index == 0, view);
        ++sku_index;
        return true;
    }
};

}  // namespace

exporting::Table goods_sheet(const Scope& scope, const Extensions& extensions, const json& request) {
    // Shared ownership keeps the walk alive as long as the callback, and every copy of the
    // callback advances the same position.
    auto walk = std::make_shared<RowWalk>(RowWalk{scope, chosen_ids(scope, extensions, request), price_view(scope)});
    return {"商品资料", sheet_columns(), [walk](exporting::Row& row) { return walk->next(row); }, sheet_notes};
}

Result<json> export_goods(const Scope& scope, const Extensions& extensions, const json& request,
                          const exporting::Destination& destination) {
    return exporting::write_export(destination, goods_sheet(scope, extensions, request));
}

}  // namespace cloud::goods
