/*
 * Reads and writes goods rows and their price-entry rows in goods_skus. List fields such as cids,
 * imgs, unit_list and spec_list are stored as JSON text and parsed back leniently, so bad text
 * gives empty lists. load_goods_list fetches the goods and their entries for a set of ids in two
 * queries and returns them in the order asked. write_goods inserts a row for a new goods, updates
 * every column, and then compares entries with the stored ones so that only changed entries are
 * written. Code lookups search the goods' own codes before entry codes, and delete_goods removes
 * the entries before the goods row.
 */
#include "cloud/goods/goods_store.hpp"

#include <map>
#include <set>

#include <nlohmann/json.hpp>

namespace cloud::goods {
namespace {

using nlohmann::json;

// The column order must match the order in which goods_from reads columns.
constexpr std::string_view goods_columns =
    "id, code, name, state, cids, cid_names, imgs, remark, unit, unit_list, spec, spec_list, cost_price, brand_id, brand_name, "
    "supplier_id, supplier_name, producer, weight, volume, warranty, description, sku_diff_price, sales_unit, purchase_unit, "
    "stock_unit, trace_type, stock_warning_enable, stock_threshold_max, stock_threshold_min, bn_warning, create_uid, create_time, "
    "update_time";

// sku_from reads these by fixed index: 0 is goods_id, 1 is the entry id, and so on up to 13 for
// zsort.
constexpr std::string_view sku_columns =
    "goods_id, id, name, skus, unit, scale, price, market_price, min_price, bid_price, cost_price, code, img, zsort";

std::vector<std::string> texts(const std::string& stored) {
    // Parsing does not throw; bad text gives a discarded value, which is not an array, so the
    // result is empty.
    const auto parsed = json::parse(stored, nullptr, false);
    std::vector<std::string> values;
    if (parsed.is_array()) {
        for (const auto& item : parsed) {
            // Items that are not strings are dropped.
            if (item.is_string()) values.push_back(item.get<std::string>());
        }
    }
    return values;
}

std::vector<GoodsUnit> units_from(const std::string& stored) {
    std::vector<GoodsUnit> units;
    const auto parsed = json::parse(stored, nullptr, false);
    if (!parsed.is_array()) return units;
    // A missing scale defaults to 1000, the base-unit scale.
    for (const auto& item : parsed) units.push_back({item.value("unit", ""), item.value("scale", std::int64_t{1000})});
    return units;
}

std::string units_text(const std::vector<GoodsUnit>& units) {
    json list = json::array();
    for (const auto& unit : units) list.push_back({{"unit", unit.unit}, {"scale", unit.scale}});
    return list.dump();
}

std::vector<GoodsSpec> specs_from(const std::string& stored) {
    std::vector<GoodsSpec> specs;
    const auto parsed = json::parse(stored, nullptr, false);
    if (!parsed.is_array()) return specs;
    for (const auto& item : parsed) {
        specs.push_back({item.value("name", ""), item.value("code", ""), item.value("values", std::vector<std::string>{})});
    }
    return specs;
}

std::string specs_text(const std::vector<GoodsSpec>& specs) {
    json list = json::array();
    for (const auto& spec : specs) list.push_back({{"name", spec.name}, {"code", spec.code}, {"values", spec.values}});
    return list.dump();
}

Goods goods_from(db::Statement& row) {
    // c advances one column per field, in the order of goods_columns.
    int c = 0;
    Goods goods;
    goods.id = row.text(c++);
    goods.code = row.text(c++);
    goods.name = row.text(c++);
    goods.state = row.integer(c++);
    goods.cids = texts(row.text(c++));
    goods.cid_names = texts(row.text(c++));
    goods.imgs = texts(row.text(c++));
    goods.remark = row.text(c++);
    goods.unit = row.text(c++);
    goods.unit_list = units_from(row.text(c++));
    goods.spec = row.text(c++);
    goods.spec_list = specs_from(row.text(c++));
    goods.cost_price = row.integer(c++);
    goods.brand_id = row.text(c++);
    goods.brand_name = row.text(c++);
    goods.supplier_id = row.text(c++);
    goods.supplier_name = row.text(c++);
    goods.producer = row.text(c++);
    goods.weight = row.real(c++);
    goods.volume = row.real(c++);
    goods.warranty = row.integer(c++);
    goods.desc = row.text(c++);
    goods.sku_diff_price = row.integer(c++) != 0;
    goods.sales_unit = row.text(c++);
    goods.purchase_unit = row.text(c++);
    goods.stock_unit = row.text(c++);
    goods.trace_type = row.integer(c++);
    // The four warning columns are read in the order enable, max, min, bn_warning.
    goods.warning = {row.integer(c), row.integer(c + 1), row.integer(c + 2), row.integer(c + 3)};
    c += 4;
    goods.create_uid = row.text(c++);
    goods.create_time = row.integer(c++);
    goods.update_time = row.integer(c++);
    return goods;
}

SkuData sku_from(db::Statement& row) {
    // Column 0 (goods_id) is not stored on the entry; load_goods_list uses it to find the owner.
    return {.sku_id = row.text(1),
            .name = row.text(2),
            .skus = texts(row.text(3)),
            .unit = row.text(4),
            .scale = row.integer(5),
            .prices = {row.integer(6), row.integer(7), row.integer(8), row.integer(9)},
            .cost_price = row.integer(10),
            .code = row.text(11),
            .img = row.text(12),
            .zsort = row.integer(13)};
}

std::string placeholders(std::size_t count) {
    std::string marks;
    // For example, 3 gives "?,?,?" and 0 gives an empty string.
    for (std::size_t i = 0; i < count; ++i) marks += i ? ",?" : "?";
    return marks;
}

std::string search_text(const Goods& goods, const std::string& initials) {
    constexpr char separator = '\x1f';
    // The parts are joined by the 0x1F separator in this order: name, code, each non-empty entry
    // code, then the initials.
    std::string text = separator + goods.name + separator + goods.code;
    for (const auto& sku : goods.sku_datas) {
        if (!sku.code.empty()) text += separator + sku.code;
    }
    return text + separator + initials;
}

// Only the entries that changed are written: an entry's row is found by
// its id, and its position is its index, as the stored entries were loaded
// in order of position.
void write_skus(db::Connection& db, std::string_view company_id, const Goods& goods, const std::vector<SkuData>& stored) {
    std::map<std::string_view, std::size_t> stored_at;
    // The stored index stands for the stored position.
    for (std::size_t i = 0; i < stored.size(); ++i) stored_at.emplace(stored[i].sku_id, i);
    std::set<std::string_view> kept;
    for (const auto& sku : goods.sku_datas) kept.insert(sku.sku_id);
    for (const auto& sku : stored) {
        // Stored entries whose id is no longer present are deleted.
        if (!kept.contains(sku.sku_id)) db.run("DELETE FROM goods_skus WHERE id = ? AND company_id = ?", sku.sku_id, company_id);
    }
    for (std::size_t position = 0; position < goods.sku_datas.size(); ++position) {
        const auto& sku = goods.sku_datas[position];
        const auto found = stored_at.find(sku.sku_id);
        if (found == stored_at.end()) {
            // A new id is inserted with its current index as its position.
            db.run(
                "INSERT INTO goods_skus (id, company_id, goods_id, position, name, skus, unit, scale, price, market_price, min_price, "
                "bid_price, cost_price, code, img, zsort) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                sku.sku_id, company_id, goods.id, static_cast<std::int64_t>(position), sku.name, json(sku.skus).dump(), sku.unit, sku.scale,
                sku.prices.price, sku.prices.market_price, sku.prices.min_price, sku.prices.bid_price, sku.cost_price, sku.code, sku.img,
                sku.zsort);
        } else if (found->second != position || stored[found->second] != sku) {
            // A stored entry is updated only when its position moved or any field differs.
            db.run(
                "UPDATE goods_skus SET position = ?, name = ?, skus = ?, unit = ?, scale = ?, price = ?, market_price = ?, min_price = ?, "
                "bid_price = ?, cost_price = ?, code = ?, img = ?, zsort = ? WHERE id = ? AND company_id = ?",
                static_cast<std::int64_t>(position), sku.name, json(sku.skus).dump(), sku.unit, sku.scale, sku.prices.price,
                sku.prices.market_price, sku.prices.min_price, sku.prices.bid_price, sku.cost_price, sku.code, sku.img, sku.zsort,
                sku.sku_id, company_id);
        }
    }
}

}  // namespace

std::vector<Goods> load_goods_list(db::Connection& db, std::string_view company_id, const std::vector<std::string>& ids) {
    if (ids.empty()) return {};
    // The company id comes first, followed by the ids; the same list binds both queries, which
    // share the same placeholders.
    std::vector<db::Value> values{std::string{company_id}};
    for (const auto& id : ids) values.emplace_back(id);
    std::map<std::string, Goods> found;
    // "+" keeps the company tests off the indexes: without table statistics the
    // planner would walk a company index over every goods (or every entry)
    // instead of looking up each id.
    auto rows = db.query_values(
        "SELECT " + std::string{goods_columns} + " FROM goods WHERE +company_id = ? AND id IN (" + placeholders(ids.size()) + ")", values);
    while (rows.next()) {
        auto goods = goods_from(rows);
        // found is keyed by goods id so that entries can be attached and the requested order
        // restored.
        found.emplace(goods.id, std::move(goods));
    }
    auto skus = db.query_values("SELECT " + std::string{sku_columns} + " FROM goods_skus WHERE +company_id = ? AND goods_id IN (" +
                                    placeholders(ids.size()) + ") ORDER BY goods_id, position",
                                values);
    // Entries arrive ordered by goods and position, so each goods' entries are in position order,
    // which write_skus relies on.
    while (skus.next()) {
        if (auto owner = found.find(skus.text(0)); owner != found.end()) owner->second.sku_datas.push_back(sku_from(skus));
    }
    std::vector<Goods> ordered;
    for (const auto& id : ids) {
        // Ids with no goods row are skipped.
        if (auto goods = found.find(id); goods != found.end()) ordered.push_back(std::move(goods->second));
    }
    return ordered;
}

std::optional<Goods> load_goods(db::Connection& db, std::string_view company_id, std::string_view id) {
    auto list = load_goods_list(db, company_id, {std::string{id}});
    if (list.empty()) return std::nullopt;
    return std::move(list.front());
}

void write_goods(db::Connection& db, std::string_view company_id, const Goods& goods, const std::string& initials,
                 const std::optional<Goods>& stored) {
    const auto prices = goods.goods_prices();
    if (!stored) {
        // A new goods first gets a bare row, so the update below fills every column on both the
        // new and the existing path.
        db.run("INSERT INTO goods (id, company_id, code, name, unit, create_uid, create_time, update_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               goods.id, company_id, goods.code, goods.name, goods.unit, goods.create_uid, goods.create_time, goods.update_time);
    }
    db.run(
        "UPDATE goods SET code = ?, name = ?, search_text = ?, state = ?, cid = ?, cids = ?, cid_names = ?, imgs = ?, "
        "img = ?, remark = ?, unit = ?, unit_list = ?, unit_desc = ?, spec = ?, spec_list = ?, price = ?, market_price = ?, "
        "min_price = ?, bid_price = ?, cost_price = ?, price_range_text = ?, brand_id = ?, brand_name = ?, supplier_id = ?, "
        "supplier_name = ?, producer = ?, weight = ?, volume = ?, warranty = ?, description = ?, sku_count = ?, sku_diff_price = ?, "
        "sales_unit = ?, purchase_unit = ?, stock_unit = ?, trace_type = ?, update_time = ? WHERE id = ? AND company_id = ?",
        goods.code, goods.name, search_text(goods, initials), goods.state, goods.cid(), json(goods.cids).dump(),
        json(goods.cid_names).dump(), json(goods.imgs).dump(), goods.img(), goods.remark, goods.unit, units_text(goods.unit_list),
        goods.unit_desc(), goods.spec, specs_text(goods.spec_list), prices.price, prices.market_price, prices.min_price, prices.bid_price,
        goods.cost_price, goods.price_range_text(), goods.brand_id, goods.brand_name, goods.supplier_id, goods.supplier_name,
        goods.producer, goods.weight, goods.volume, goods.warranty, goods.desc, static_cast<std::int64_t>(goods.sku_datas.size()),
        goods.sku_diff_price, goods.sales_unit, goods.purchase_unit, goods.stock_unit, goods.trace_type, goods.update_time, goods.id,
        company_id);
    // A new goods is compared with an empty stored list, so all of its entries are inserted.
    write_skus(db, company_id, goods, stored ? stored->sku_datas : std::vector<SkuData>{});
}

std::optional<std::string> goods_id_by_own_code(db::Connection& db, std::string_view company_id, std::string_view code) {
    if (code.empty()) return std::nullopt;
    auto own = db.query("SELECT id FROM goods WHERE company_id = ? AND code = ?", company_id, code);
    if (own.next()) return own.text(0);
    return std::nullopt;
}

std::optional<std::string> goods_id_by_code(db::Connection& db, std::string_view company_id, std::string_view code) {
    if (code.empty()) return std::nullopt;
    if (auto own = goods_id_by_own_code(db, company_id, code)) return own;
    // When only entry codes match, the goods with the lowest id is chosen.
    auto entry = db.query("SELECT goods_id FROM goods_skus WHERE company_id = ? AND code = ? ORDER BY goods_id LIMIT 1", company_id, code);
    if (entry.next()) return entry.text(0);
    return std::nullopt;
}

bool code_taken(db::Connection& db, std::string_view company_id, std::string_view code, std::string_view except_id) {
    // except_id leaves out the goods itself; only goods codes are checked, not entry codes.
    auto row = db.query("SELECT 1 FROM goods WHERE company_id = ? AND code = ? AND id <> ?", company_id, code, except_id);
    return row.next();
}

void delete_goods(db::Connection& db, std::string_view company_id, std::string_view id) {
    // Entries are deleted before the goods row.
    db.run("DELETE FROM goods_skus WHERE goods_id = ? AND company_id = ?", id, company_id);
    db.run("DELETE FROM goods WHERE id = ? AND company_id = ?", id, company_id);
}

}  // namespace cloud::goods
