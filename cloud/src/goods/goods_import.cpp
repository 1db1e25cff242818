/*
 * Imports goods from sheet rows. group_rows reads the rows in order: a row with a name starts a
 * goods, and the unnamed rows after it add its further units and variants. It checks each row's
 * unit, prices and state, and each group's spec and unit pairs; check_codes_once then refuses any
 * goods code used twice. Only after the whole sheet passes is each group merged over the stored
 * goods of its code, saved, reloaded and given opening stock from its 库存数量 cells. Categories,
 * brands and units named in a group are created while that group is built.
 */
#include "cloud/goods/goods_import.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "cloud/crypto/random.hpp"
#include "cloud/domain/sheet_rows.hpp"
#include "cloud/goods/goods_save.hpp"
#include "cloud/goods/goods_store.hpp"
#include "cloud/goods/unit_notation.hpp"
#include "cloud/json/wire_values.hpp"
#include "cloud/money/wire.hpp"
#include "input_fields.hpp"

namespace cloud::goods {
namespace {

using nlohmann::json;

// fields points into the caller's rows array, which must outlive the row; the unit scale is in
// thousandths of the base unit.
struct SheetRow {
    std::int64_t number = 0;  // as the sheet numbers it
    const json* fields = nullptr;
    UnitNotation unit;
    std::string spec;
    Prices prices;
};

struct GoodsRows {
    std::vector<SheetRow> rows;  // the goods row first
};

Refusal row_error(std::int64_t number, const std::string& message) { return at_sheet_row(number, {"INVALID_PARAM", message}); }

// Blank cells count as zero, a price of 1.5 reads as 1500, and negatives are refused with the
// column label.
Result<std::int64_t> yuan_of(const json& row, std::string_view key, std::string_view label) {
    const auto& value = member_of(row, key);
    if (is_blank(value)) return std::int64_t{0};
    // Yuan to three decimals are tenths of a fen.
    auto units = money::read_scaled(value, 3, label);
    if (!units) return Refusal{"INVALID_PARAM", "[" + std::string{label} + "]：" + units.refusal().message};
    if (*units < 0) return Refusal{"INVALID_PARAM", "[" + std::string{label} + "]：不能为负数"};
    return *units;
}

// Stops at the first bad price, checked in the order 批发价, 零售价, 进货价.
Result<Prices> prices_of(const json& row) {
    Prices prices;
    const std::pair<std::int64_t*, std::pair<std::string_view, std::string_view>> fields[] = {
        {&prices.price, {"price", "批发价"}},
        {&prices.market_price, {"market_price", "零售价"}},
        {&prices.bid_price, {"bid_price", "进货价"}}};
    for (const auto& [target, field] : fields) {
        auto value = yuan_of(row, field.first, field.second);
        if (!value) return value.refusal();
        *target = *value;
    }
    return prices;
}

// Allows a blank state, the integers 0 and 1, or the texts 启用 and 停用.
bool state_allowed(const json& value) {
    if (is_blank(value)) return true;
    if (auto number = integer_value(value)) return *number == 0 || *number == 1;
    return value.is_string() && (value.get<std::string>() == "启用" || value.get<std::string>() == "停用");
}

std::string unit_format_error(const std::string& text) {
    return "单位【" + text + "】格式错误（应为：单位名(=换算数量基础单位)，例如：箱(=12瓶)）";
}

// The unit of a row: the goods row names the base unit, the others the base
// unit or a further unit over it.
Result<UnitNotation> unit_of(const json& row, const std::string* base) {
    const std::string text = text_of(row, "unit");
    // Refusals here carry no code; read_row wraps them with the row number and INVALID_PARAM.
    if (text.empty()) return Refusal{"", "单位不能为空（每个单位行都需单独填写，多单位请写为：箱(=12瓶)）"};
    auto unit = parse_unit_notation(text);
    if (!unit) return Refusal{"", unit_format_error(text)};
    // On the goods row, 瓶 and 瓶(=1瓶) both give 瓶 at scale 1000, while 箱(=12瓶) is refused because
    // further units belong on later rows.
    if (!base) {
        if (!unit->base.empty() && unit->base != unit->unit) {
            return Refusal{
                "", "该行是商品基础单位行，单位只能填【" + unit->base + "】（其他单位请填在后续行，写法：箱(=12" + unit->base + ")）"};
        }
        return UnitNotation{unit->unit, 1000, {}};
    }
    // With base 瓶, a later row may say 瓶 or 箱(=12瓶), but 箱 alone or 箱(=12个) is refused.
    if (unit->base.empty() ? unit->unit != *base : unit->base != *base) return Refusal{"", unit_format_error(text)};
    // A row that repeats the base unit keeps scale 1000, whatever conversion it wrote.
    if (unit->unit == *base) unit->scale = 1000;
    return *unit;
}

Result<SheetRow> read_row(const json& row, std::int64_t number, const std::string* base) {
    if (!row.is_object()) return row_error(number, "数据格式不正确");
    // The state is read only from the goods row; the checks run state, then unit, then prices.
    const bool goods_row = base == nullptr;
    if (goods_row && !state_allowed(member_of(row, "state"))) return row_error(number, "[状态]：状态不符合规则");
    auto unit = unit_of(row, base);
    if (!unit) return row_error(number, unit.refusal().message);
    auto prices = prices_of(row);
    if (!prices) return row_error(number, prices.refusal().message);
    return SheetRow{number, &row, std::move(*unit), text_of(row, "spec"), *prices};
}

// Each spec and unit pair may occur once per goods. Once two or more different specs appear, every
// row needs a spec, so rows 红/瓶, 蓝/瓶 and a blank spec on 箱 get the third row refused.
Outcome check_specs(const GoodsRows& goods) {
    std::map<std::pair<std::string, std::string>, std::int64_t> seen;
    std::vector<std::string> specs;
    for (const auto& row : goods.rows) {
        const auto [first, added] = seen.emplace(std::pair{row.spec, row.unit.unit}, row.number);
        if (!added) {
            return row_error(row.number, "规格型号【" + row.spec + "】+ 单位【" + row.unit.unit + "】重复（第【" +
                                             std::to_string(first->second) + "】行已存在）");
        }
        if (!row.spec.empty() && std::find(specs.begin(), specs.end(), row.spec) == specs.end()) specs.push_back(row.spec);
    }
    if (specs.size() < 2) return done();
    for (const auto& row : goods.rows) {
        if (row.spec.empty()) return row_error(row.number, "规格型号不能为空（多规格商品的每个单位行都需单独填写规格型号）");
    }
    return done();
}

Result<std::vector<GoodsRows>> group_rows(const json& rows) {
    std::vector<GoodsRows> groups;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const auto& row = rows[index];
        const auto number = sheet_row(row, index);
        // A non-empty name starts a new goods, which finishes the group before it, so that group's
        // specs are checked here.
        const bool starts = !text_of(row, "name").empty();
        if (!starts && groups.empty()) return row_error(number, "商品名称不能为空（子规格行之前必须存在商品行）");
        if (starts && !groups.empty()) {
            if (auto outcome = check_specs(groups.back()); !outcome) return outcome.refusal();
        }
        // The pointer is used only by read_row, before the push_back below can move the group's
        // rows.
        const std::string* base = starts ? nullptr : &groups.back().rows.front().unit.unit;
        auto read = read_row(row, number, base);
        if (!read) return read.refusal();
        if (starts) groups.emplace_back();
        groups.back().rows.push_back(std::move(*read));
    }
    if (!groups.empty()) {
        if (auto outcome = check_specs(groups.back()); !outcome) return outcome.refusal();
    }
    return groups;
}

// A named record of the company, created enabled when missing.
std::string ensure_named(const Scope& scope, std::string_view table, std::string_view name, std::string_view parent = {}) {
    // Only categories are matched and stored under a parent, top-level ones under an empty parent;
    // among duplicate names the first by sort and then create_time wins.
    const std::string where = table == "goods_categories" ? " AND pid = ?" : "";
    const std::string select =
        "SELECT id FROM " + std::string{table} + " WHERE company_id = ? AND name = ?" + where + " ORDER BY sort, create_time LIMIT 1";
    auto row = where.empty() ? scope.db.query(select, scope.company_id, name) : scope.db.query(select, scope.company_id, name, parent);
    if (row.next()) return row.text(0);
    const std::string id = crypto::new_id();
    if (table == "goods_categories") {
        scope.db.run("INSERT INTO goods_categories (id, company_id, pid, name, create_uid, create_time) VALUES (?, ?, ?, ?, ?, ?)", id,
                     scope.company_id, parent, name, scope.user_id, scope.now_ms);
    } else {
        scope.db.run("INSERT INTO " + std::string{table} + " (id, company_id, name, create_uid, create_time) VALUES (?, ?, ?, ?, ?)", id,
                     scope.company_id, name, scope.user_id, scope.now_ms);
    }
    return id;
}

// Splits on backslashes, trims each part, skips empty parts and parents each level by the one
// before: 饮料\碳酸 gives 饮料 under the empty parent and 碳酸 under 饮料, and a doubled or trailing
// backslash adds nothing.
std::vector<std::string> category_path(const Scope& scope, const std::string& path) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto end = std::min(path.find('\\', start), path.size());
        const std::string name = trimmed(std::string_view{path}.substr(start, end - start));
        if (!name.empty()) ids.push_back(ensure_named(scope, "goods_categories", name, ids.empty() ? std::string{} : ids.back()));
        start = end + 1;
    }
    return ids;
}

std::vector<std::string> distinct_specs(const GoodsRows& rows) {
    std::vector<std::string> specs;
    for (const auto& row : rows.rows) {
        if (!row.spec.empty() && std::find(specs.begin(), specs.end(), row.spec) == specs.end()) specs.push_back(row.spec);
    }
    return specs;
}

void apply_units(Goods& goods, const GoodsRows& rows) {
    // The stored unit list is replaced: first the goods row's unit at scale 1000, then each
    // further unit once in sheet order, where the first scale met for a unit wins.
    goods.unit = rows.rows.front().unit.unit;
    goods.unit_list = {{goods.unit, 1000}};
    for (const auto& row : rows.rows) {
        const auto& unit = row.unit;
        const bool known =
            std::any_of(goods.unit_list.begin(), goods.unit_list.end(), [&](const GoodsUnit& u) { return u.unit == unit.unit; });
        if (!known) goods.unit_list.push_back({unit.unit, unit.scale});
    }
}

// Entries keep the codes stored for their unit and variant unless a row gives one.
void apply_entries(Goods& goods, const GoodsRows& rows, const std::optional<Goods>& stored) {
    const auto specs = distinct_specs(rows);
    // More than one distinct spec makes a multi-spec goods with a single 规格 spec list; exactly one
    // spec goes to spec, and none leaves spec empty.
    goods.sku_diff_price = specs.size() > 1;
    goods.spec_list.clear();
    goods.spec = specs.size() == 1 ? specs.front() : std::string{};
    if (goods.sku_diff_price) goods.spec_list.push_back({"规格", "", specs});
    goods.sku_datas.clear();
    for (const auto& row : rows.rows) {
        SkuData sku;
        sku.unit = row.unit.unit;
        sku.prices = row.prices;
        if (goods.sku_diff_price) {
            sku.name = row.spec;
            sku.skus = {row.spec};
        }
        // The goods row's code column holds the goods code, so only later rows supply an entry
        // code.
        if (&row != &rows.rows.front()) sku.code = text_of(*row.fields, "code");
        if (sku.code.empty() && stored) {
            // A kept code comes from the stored entry with the same unit and variant name; if
            // several match, the last one wins.
            for (const auto& kept : stored->sku_datas) {
                if (kept.unit == sku.unit && kept.name == sku.name) sku.code = kept.code;
            }
        }
        goods.sku_datas.push_back(std::move(sku));
    }
}

// The goods of one group over the stored one of its code: what the sheet
// lacks stays as stored.
Goods goods_of(const Scope& scope, const GoodsRows& rows, const std::optional<Goods>& stored) {
    const json& head = *rows.rows.front().fields;
    Goods goods = stored ? *stored : Goods{};
    // Code and name always come from the sheet, while remark, category and brand change only when
    // their cells are filled.
    goods.code = text_of(head, "code");
    goods.name = text_of(head, "name");
    const auto& state = member_of(head, "state");
    // 停用 or an integer 0 gives 0; anything else gives 1.
    goods.state = state.is_string() ? (state.get<std::string>() == "停用" ? 0 : 1) : integer_value(state).value_or(1) == 0 ? 0 : 1;
    if (const auto remark = text_of(head, "remark"); !remark.empty()) goods.remark = remark;
    if (const auto path = text_of(head, "cate_name"); !path.empty()) goods.cids = category_path(scope, path);
    if (const auto brand = text_of(head, "brand_name"); !brand.empty()) goods.brand_id = ensure_named(scope, "goods_brands", brand);
    apply_units(goods, rows);
    // Each unit of the goods gets a unit record, which is created when missing.
    for (const auto& unit : goods.unit_list) ensure_named(scope, "goods_units", unit.unit);
    apply_entries(goods, rows, stored);
    return goods;
}

Outcome check_codes_once(const std::vector<GoodsRows>& groups) {
    std::map<std::string, std::int64_t> seen;
    for (const auto& group : groups) {
        const auto& head = group.rows.front();
        const auto code = text_of(*head.fields, "code");
        // Goods without a code are not compared; a repeated code is reported at its later goods
        // row, together with the first row's number.
        if (code.empty()) continue;
        const auto [first, added] = seen.emplace(code, head.number);
        if (!added) return row_error(head.number, "商品编号【" + code + "】重复（第【" + std::to_string(first->second) + "】行已存在）");
    }
    return done();
}

// The sheet's 库存数量 of each variant in base units, booked into the default
// warehouse at the variant's 进货价.
Result<json> opening_rows(const Scope& scope, const GoodsRows& rows, const Goods& goods) {
    auto warehouse = scope.db.query("SELECT id FROM warehouses WHERE company_id = ? AND is_default = 1", scope.company_id);
    // Without a default warehouse, the stock rows carry an empty warehouse id.
    const std::string warehouse_id = warehouse.next() ? warehouse.text(0) : std::string{};
    std::map<std::string, std::int64_t> base_counts;
    for (const auto& row : rows.rows) {
        const auto& sent = member_of(*row.fields, "init_stock_num");
        // A null or empty cell books nothing for that row.
        if (sent.is_null() || (sent.is_string() && sent.get<std::string>().empty())) continue;
        auto count = money::read_scaled(sent, money::Quantity::decimals, "[库存数量]");
        if (!count) return row_error(row.number, count.refusal().message);
        // Counts add up per variant, keyed by spec only for multi-spec goods, and in base units: a
        // count of 2 箱 at scale 12000 adds 24 瓶.
        base_counts[goods.sku_diff_price ? row.spec : std::string{}] += *count * row.unit.scale / 1000;
    }
    json opening = json::array();
    for (const auto& sku : goods.sku_datas) {
        const auto count = base_counts.find(sku.name);
        // Only base-unit entries carry stock, one per variant, at that entry's 进货价; single-spec
        // goods match the empty key through their empty name.
        if (sku.unit != goods.unit || count == base_counts.end()) continue;
        opening.push_back({{"warehouse_id", warehouse_id},
                           {"name", sku.name},
                           {"stock_num", money::to_json(money::Quantity{count->second})},
                           {"cost_price", money::to_json(money::Amount{sku.prices.bid_price})}});
    }
    return opening;
}

}  // namespace

Outcome import_goods(const Scope& scope, const Extensions& extensions, const json& rows) {
    if (!rows.is_array() || rows.empty()) return Refusal{"INVALID_PARAM", "导入数据为空"};
    if (rows.size() > max_import_rows) return Refusal{"INVALID_PARAM", "单次最多导入1000行数据"};
    auto groups = group_rows(rows);
    if (!groups) return groups.refusal();
    // Every group is checked before the first one is saved, so a sheet error leaves nothing saved
    // by this call.
    if (auto outcome = check_codes_once(*groups); !outcome) return outcome;
    for (const auto& group : *groups) {
        const auto code = text_of(*group.rows.front().fields, "code");
        std::optional<Goods> stored;
        // Goods already stored under this code are loaded, so the sheet is merged over them.
        if (const auto id = goods_id_by_own_code(scope.db, scope.company_id, code)) stored = load_goods(scope.db, scope.company_id, *id);
        auto saved = commit_goods(scope, extensions, goods_of(scope, group, stored), stored);
        if (!saved) return row_error(group.rows.front().number, saved.refusal().message);
        // Stock is matched against the goods as reloaded by the saved id, not against the value
        // built from the sheet.
        auto opening = opening_rows(scope, group, *load_goods(scope.db, scope.company_id, *saved));
        if (!opening) return opening.refusal();
        // Both save errors and posting errors are reported at the group's goods row.
        if (auto posted = after_save(scope, extensions, *saved, {{"stock_datas", std::move(*opening)}}); !posted) {
            return row_error(group.rows.front().number, posted.refusal().message);
        }
    }
    return done();
}

}  // namespace cloud::goods
