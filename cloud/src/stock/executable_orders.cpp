/*
 * Runs the life shared by transfers and counts, taking each kind's table, columns, save and
 * execution through kind_of. Every step first loads a live header and checks that the caller may
 * read it: the owner rule plus at least one held warehouse. Approving, executing and completing
 * further require ownership or approve_all, every warehouse of the header and the exact prior
 * state, moving it 0 → 1 → 2 → 9. Execution stores the ids of the stock documents the kind wrote,
 * and voiding undoes them newest first before flagging the header. Lists and detail reads turn
 * stored integer figures into wire values and drop money the caller may not see at cost.
 */
#include "cloud/stock/executable_orders.hpp"

#include <algorithm>
#include <set>

#include "cloud/crypto/random.hpp"
#include "cloud/domain/document_fields.hpp"
#include "cloud/goods/goods_save.hpp"
#include "cloud/goods/goods_store.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/run.hpp"
#include "cloud/money/wire.hpp"
#include "cloud/numbering/bill_numbers.hpp"
#include "cloud/stock/stock_documents.hpp"
#include "executable_kind.hpp"
#include "stock_rights.hpp"

namespace cloud::stock {
namespace {

using nlohmann::json;

Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }
Refusal missing() { return {"NOT_FOUND", "单据不存在"}; }
Refusal denied() { return {"PERMISSION_DENIED", "你的用户不具有此操作权限"}; }
Refusal wrong_state() { return {"STATE_CHANGED", "单据状态已变更，请刷新后重试"}; }

// Any value other than transfer maps to the count kind.
const ExecutableKind& kind_of(Executable executable) { return executable == Executable::transfer ? transfer_kind() : count_kind(); }

// Without a membership nothing is held.
bool holds(const Scope& scope, const std::string& code) { return scope.membership && scope.membership->holds(code); }

std::string warehouse_name(const Scope& scope, std::string_view id) {
    auto row = scope.db.query("SELECT name FROM warehouses WHERE id = ? AND company_id = ?", id, scope.company_id);
    // When the warehouse row is not found the id itself is used, so messages still name something.
    return row.next() ? row.text(0) : std::string{id};
}

struct Loaded {
    StoredExecutable stored;
    std::int64_t orders_date = 0;
    bool voided = false;
};

std::optional<Loaded> load(const Scope& scope, const ExecutableKind& kind, std::string_view id) {
    // Fixed columns come first, so the kind's warehouse columns start at index 7, e.g. a kind with
    // two warehouse columns reads them at 7 and 8.
    std::string columns = "orders_no, state, voided, create_uid, create_mid, stock_orders_ids, orders_date";
    for (const auto& column : kind.warehouse_columns) columns += ", " + std::string{column};
    auto row = scope.db.query("SELECT " + columns + " FROM " + std::string{kind.table} + " WHERE id = ? AND company_id = ?", id,
                              scope.company_id);
    if (!row.next()) return std::nullopt;
    // Warehouse ids and written stock document ids are filled in below from the same row.
    Loaded loaded{.stored = {std::string{id}, row.text(0), row.integer(1), row.text(3), row.text(4), {}, {}},
                  .orders_date = row.integer(6),
                  .voided = row.integer(2) != 0};
    // The ids are kept as JSON array text, the form execute_executable writes.
    for (const auto& stock_id : json::parse(row.text(5))) loaded.stored.stock_orders_ids.push_back(stock_id.get<std::string>());
    for (std::size_t i = 0; i < kind.warehouse_columns.size(); ++i) loaded.stored.warehouse_ids.push_back(row.text(7 + static_cast<int>(i)));
    return loaded;
}

bool holds_any_warehouse(const Scope& scope, const StoredExecutable& stored) {
    return std::any_of(stored.warehouse_ids.begin(), stored.warehouse_ids.end(), [&](const auto& id) { return holds_warehouse(scope, id); });
}

// Its own, or any with "query-orders-all", in a warehouse the caller holds.
bool readable(const Scope& scope, const StoredExecutable& stored) {
    // A caller without a membership can read nothing.
    return scope.membership && sees(*scope.membership, stored.create_uid, stored.create_mid) && holds_any_warehouse(scope, stored);
}

// A live one the caller may read.
Result<Loaded> visible(const Scope& scope, const ExecutableKind& kind, std::string_view id) {
    auto loaded = load(scope, kind, id);
    // Absent and unreadable headers both report as missing; only a readable voided one reports
    // VOIDED.
    if (!loaded || !readable(scope, loaded->stored)) return missing();
    if (loaded->voided) return Refusal{"VOIDED", "单据已作废"};
    return std::move(*loaded);
}

// Reading needs any one warehouse of the header, while stepping needs every one; the first unheld
// warehouse is named in the refusal.
Outcome holds_every_warehouse(const Scope& scope, const StoredExecutable& stored) {
    for (const auto& id : stored.warehouse_ids) {
        if (!holds_warehouse(scope, id)) return Refusal{"PERMISSION_DENIED", "你没有仓库【" + warehouse_name(scope, id) + "】的权限"};
    }
    return done();
}

// Approving, executing and completing: another's needs "approve-orders-all".
Result<Loaded> steppable(const Scope& scope, const ExecutableKind& kind, std::string_view id, std::int64_t from_state) {
    auto loaded = visible(scope, kind, id);
    if (!loaded) return loaded;
    // Rights are checked before the state, so a caller without them never learns the header's
    // state.
    if (!owns(*scope.membership, loaded->stored.create_uid, loaded->stored.create_mid) && !holds(scope, approve_all)) return denied();
    if (auto held = holds_every_warehouse(scope, loaded->stored); !held) return held.refusal();
    if (loaded->stored.state != from_state) return wrong_state();
    return loaded;
}

// Used only by complete_executable, after steppable has loaded the id within the company.
void set_state(const Scope& scope, const ExecutableKind& kind, std::string_view id, std::int64_t state) {
    scope.db.run("UPDATE " + std::string{kind.table} + " SET state = ?, update_time = ? WHERE id = ?", state, scope.now_ms, id);
}

// Tracing the rules: holds_all always may; someone else's header needs delete_all or approve_all
// just to go on; an owner may void in state 0; otherwise the state must be 0 or 1 and the caller
// needs approve_all or this kind's delete code. So delete_all alone is not enough for another's
// header, and states 2 and 9 need holds_all.
bool may_void(const Scope& scope, const ExecutableKind& kind, const StoredExecutable& stored) {
    const auto& member = *scope.membership;
    if (member.holds_all()) return true;
    const bool own = owns(member, stored.create_uid, stored.create_mid);
    if (!own && !member.holds(delete_all) && !member.holds(approve_all)) return false;
    if (stored.state == 0 && own) return true;
    return stored.state <= 1 && (member.holds(approve_all) || member.holds(code_of(kind, "delete")));
}

// Figures from their integer steps to the wire; money the caller may not
// see is left out: lines are valued at cost.
void to_wire(const Scope& scope, const ExecutableKind& kind, json& row) {
    const bool costs = goods::price_view(scope).cost_price;
    for (const auto& column : kind.money_columns) {
        const std::string key{column};
        if (!row.contains(key)) continue;
        // Without the cost view money figures are removed from the row rather than zeroed.
        if (costs) {
            row[key] = money::to_json(money::Amount{row[key].get<std::int64_t>()});
        } else {
            row.erase(key);
        }
    }
    for (const auto& column : kind.quantity_columns) {
        const std::string key{column};
        // Quantities are converted for every caller.
        if (row.contains(key)) row[key] = money::to_json(money::Quantity{row[key].get<std::int64_t>()});
    }
}

json lines_of(const Scope& scope, const ExecutableKind& kind, std::string_view id) {
    auto statement = scope.db.query("SELECT " + std::string{kind.line_columns} + " FROM " + std::string{kind.lines_table} +
                                        " WHERE orders_id = ? ORDER BY position",
                                    id);
    auto rows = list::rows_of(statement, {});
    for (auto& row : rows) to_wire(scope, kind, row);
    return rows;
}

// `column` holds a warehouse the caller holds, as a condition.
SourceCondition any_warehouse(const Scope& scope, const ExecutableKind& kind, std::string_view prefix) {
    SourceCondition whole;
    for (const auto& column : kind.warehouse_columns) {
        auto held = held_warehouses(scope, std::string{prefix} + std::string{column});
        whole.sql += (whole.sql.empty() ? "(" : " OR (") + held.sql + ")";
        whole.values.insert(whole.values.end(), held.values.begin(), held.values.end());
    }
    return whole;
}

void where_readable(const Scope& scope, const ExecutableKind& kind, list::Query& query) {
    const auto& member = *scope.membership;
    // holds_all skips every condition; otherwise the owner rule applies without query_all, and the
    // warehouse condition always does.
    if (member.holds_all()) return;
    if (!member.holds(query_all)) {
        auto [sql, values] = owner_condition(member, "b.");
        query.where(sql, std::move(values));
    }
    auto warehouses = any_warehouse(scope, kind, "b.");
    query.where(warehouses.sql, std::move(warehouses.values));
}

}  // namespace

// For example, prefix "stock-invetak" and step "approve" give "stock-invetak-approve".
std::string code_of(const ExecutableKind& kind, std::string_view step) { return std::string{kind.code_prefix} + "-" + std::string{step}; }

std::string_view executable_key(Executable executable) { return kind_of(executable).key; }
std::string_view executable_codes(Executable executable) { return kind_of(executable).code_prefix; }

Result<ExecutableHeader> begin_save(const Scope& scope, const ExecutableKind& kind, std::string_view id, const json& data) {
    // Remark and date are checked even on an edit, though an edit then keeps its stored date.
    ExecutableHeader header{.remark = text_field(data, "remark")};
    if (auto checked = check_text(header.remark, "备注"); !checked) return checked.refusal();
    auto date = document_date(data.value("orders_date", json()), "业务日期", scope.now_ms);
    if (!date) return date.refusal();
    if (!id.empty()) {
        auto loaded = visible(scope, kind, id);
        if (!loaded) return loaded.refusal();
        // Only an unapproved header (state 0) can be edited.
        if (loaded->stored.state != 0) return Refusal{"INVALID_STATE", "单据已审核，不能修改"};
        header.id = id;
        header.orders_no = loaded->stored.orders_no;
        // An edit keeps its number and date.
        header.orders_date = loaded->orders_date;
        return header;
    }
    // The number sent is passed to the numbering; a non-empty error refuses the save before any id
    // is made.
    const auto number = numbering::assign_number(scope.db, scope.company_id, kind.key, text_field(data, "orders_no"), scope.now_ms);
    if (!number.error.empty()) return invalid(number.error);
    header.id = crypto::new_id();
    header.orders_no = number.number;
    // No date sent means the header is dated now.
    header.orders_date = date->value_or(scope.now_ms);
    header.created = true;
    return header;
}

// `warehouses` must be in the kind's column order and at least as long as its warehouse columns,
// as it is indexed by column position.
void write_header(const Scope& scope, const ExecutableKind& kind, const ExecutableHeader& header,
                  const std::vector<NamedWarehouse>& warehouses) {
    std::vector<db::Value> values;
    std::string columns;
    for (std::size_t i = 0; i < kind.warehouse_columns.size(); ++i) {
        const std::string id_column{kind.warehouse_columns[i]};
        // Drops the trailing "_id" to name the partner column, e.g. "warehouse_id" gives
        // "warehouse_name".
        columns += ", " + id_column + ", " + id_column.substr(0, id_column.size() - 3) + "_name";
        values.emplace_back(warehouses[i].id);
        values.emplace_back(warehouses[i].name);
    }
    const std::string table{kind.table};
    if (header.created) {
        const auto& member = *scope.membership;
        std::vector<db::Value> all{header.id, scope.company_id, header.orders_no, header.orders_date, header.remark};
        all.insert(all.end(), values.begin(), values.end());
        all.insert(all.end(), {scope.user_id, member.member_id, member.name, scope.now_ms, scope.now_ms});
        std::string marks;
        // One placeholder per value: five fixed, two per warehouse and five maker and time values,
        // so twelve for a count.
        for (std::size_t i = 0; i < all.size(); ++i) marks += i ? ", ?" : "?";
        scope.db.run_values("INSERT INTO " + table + "(id, company_id, orders_no, orders_date, remark" + columns +
                                ", create_uid, create_mid, create_uname, create_time, update_time) VALUES (" + marks + ")",
                            all);
        return;
    }
    std::string sets = "remark = ?";
    for (std::size_t i = 0; i < kind.warehouse_columns.size(); ++i) {
        const std::string id_column{kind.warehouse_columns[i]};
        sets += ", " + id_column + " = ?, " + id_column.substr(0, id_column.size() - 3) + "_name = ?";
    }
    std::vector<db::Value> all{header.remark};
    all.insert(all.end(), values.begin(), values.end());
    all.insert(all.end(), {scope.now_ms, header.id});
    scope.db.run_values("UPDATE " + table + " SET " + sets + ", update_time = ? WHERE id = ?", all);
    // An edit drops all its lines so the kind's save inserts the whole set again.
    scope.db.run("DELETE FROM " + std::string{kind.lines_table} + " WHERE orders_id = ?", header.id);
}

Result<NamedWarehouse> named_warehouse(const Scope& scope, const json& data, std::string_view field, std::string_view label) {
    const std::string id = text_field(data, field);
    if (id.empty()) return invalid("请选择" + std::string{label});
    auto row = scope.db.query("SELECT name, state FROM warehouses WHERE id = ? AND company_id = ?", id, scope.company_id);
    if (!row.next()) return invalid(std::string{label} + "不存在");
    NamedWarehouse warehouse{id, row.text(0), row.integer(1)};
    // Only state 0 is refused as disabled; a locked warehouse (state 2) passes here and counts
    // check the lock themselves.
    if (warehouse.state == 0) return Refusal{"WAREHOUSE_DISABLED", "仓库【" + warehouse.name + "】已停用"};
    if (!holds_warehouse(scope, id)) return Refusal{"PERMISSION_DENIED", "你没有仓库【" + warehouse.name + "】的权限"};
    return warehouse;
}

Result<std::vector<GoodsLine>> read_goods_lines(const Scope& scope, const json& data, std::string_view quantity_field,
                                                bool once_per_goods) {
    const auto sent = data.find("orders_goods");
    // A missing, non-array or empty goods list is refused before any line is read.
    if (sent == data.end() || !sent->is_array() || sent->empty()) return invalid("未添加任何商品信息");
    std::vector<GoodsLine> lines;
    std::set<std::pair<std::string, std::string>> seen;
    for (std::size_t i = 0; i < sent->size(); ++i) {
        const auto& row = (*sent)[i];
        // Messages number lines from 1, e.g. "#1:" for the first.
        const std::string prefix = "#" + std::to_string(i + 1) + ":";
        if (!row.is_object() || text_field(row, "goods_id").empty()) return invalid(prefix + "请选择商品");
        const auto goods = goods::load_goods(scope.db, scope.company_id, text_field(row, "goods_id"));
        if (!goods) return invalid(prefix + "商品不存在");
        const std::string label = "【" + goods->name + "】";
        // Traced goods move with their batches and serials, which these lines do not carry.
        if (goods->trace_type != 0) return invalid(label + "为批次或序列号商品，请通过出入库单调整库存");
        const std::string unit = text_field(row, "goods_unit");
        // An empty unit is taken as the base unit; any other unit is refused rather than
        // converted.
        if (!unit.empty() && unit != goods->unit) return invalid(label + "须按基本单位（" + goods->unit + "）录入数量");
        const StockLine probe{.goods_id = goods->id, .goods_sku_id = text_field(row, "goods_sku_id"), .goods_unit = goods->unit,
                              .goods_cnt = money::Quantity{1}};
        auto resolved = resolve_line(scope, probe, false);
        if (!resolved) return invalid(prefix + resolved.refusal().message);
        // The key is goods plus variant, so one goods may appear once per variant.
        if (once_per_goods && !seen.insert({goods->id, resolved->variant_id}).second) return invalid(label + "重复，每个商品（规格）只能录入一行");
        auto stock_cnt = money::read<money::Quantity>(row.value("stock_cnt", json(0)), prefix + "账面数量");
        if (!stock_cnt) return stock_cnt.refusal();
        auto quantity = money::read<money::Quantity>(row.value(quantity_field, json{}), prefix + "数量");
        if (!quantity) return quantity.refusal();
        auto price = money::read<money::Amount>(row.value("goods_price", json(0)), prefix + "成本价");
        if (!price) return price.refusal();
        // A zero price is accepted; only negative prices are refused.
        if (price->units < 0) return invalid(label + "成本价不能小于0");
        const std::string remark = text_field(row, "remark");
        if (auto checked = check_text(remark, prefix + "备注"); !checked) return checked.refusal();
        lines.push_back({std::move(*resolved), probe.goods_sku_id, *stock_cnt, *quantity, *price, row, remark});
    }
    return lines;
}

// For each kind whose query code the caller holds, matches stock documents whose source type is
// that kind's key and whose source id is a header the caller may read by the owner and warehouse
// rules; answers nothing when the caller holds neither code.
std::optional<SourceCondition> written_readable(const Scope& scope) {
    const auto& member = *scope.membership;
    std::vector<SourceCondition> parts;
    for (const auto* kind : {&transfer_kind(), &count_kind()}) {
        if (!member.holds(code_of(*kind, "query"))) continue;
        SourceCondition part{"b.rel_orders_type = ? AND b.rel_orders_id IN (SELECT x.id FROM " + std::string{kind->table} +
                                 " x WHERE x.company_id = b.company_id",
                             {std::string{kind->key}}};
        if (!member.holds(query_all)) {
            auto [sql, values] = owner_condition(member, "x.");
            part.sql += " AND (" + sql + ")";
            part.values.insert(part.values.end(), values.begin(), values.end());
        }
        auto warehouses = any_warehouse(scope, *kind, "x.");
        // The closing parenthesis ends the subquery opened in the part's first text.
        part.sql += " AND (" + warehouses.sql + "))";
        part.values.insert(part.values.end(), warehouses.values.begin(), warehouses.values.end());
        parts.push_back(std::move(part));
    }
    if (parts.empty()) return std::nullopt;
    SourceCondition whole;
    for (auto& part : parts) {
        whole.sql += (whole.sql.empty() ? "(" : " OR (") + part.sql + ")";
        whole.values.insert(whole.values.end(), part.values.begin(), part.values.end());
    }
    return whole;
}

json list_executables(const Scope& scope, Executable executable, const json& request) {
    const auto& kind = kind_of(executable);
    list::Query query{kind.entity, scope.company_id, request};
    // Voided headers are never listed.
    query.where("b.voided = 0");
    where_readable(scope, kind, query);
    auto result = list::run(scope.db, query);
    for (auto& row : result.rows) to_wire(scope, kind, row);
    return list::answer(result, query);
}

Result<json> get_executable(const Scope& scope, Executable executable, std::string_view id) {
    const auto& kind = kind_of(executable);
    // Visibility is checked first, so the query below finds the row and taking rows[0] is backed
    // by that check.
    if (auto loaded = visible(scope, kind, id); !loaded) return loaded.refusal();
    list::Query query{kind.entity, scope.company_id, json::object()};
    query.where("b.id = ?", {std::string{id}});
    auto result = list::run(scope.db, query);
    auto row = std::move(result.rows[0]);
    to_wire(scope, kind, row);
    row["orders_goods"] = lines_of(scope, kind, id);
    return row;
}

Result<std::string> save_executable(const Scope& scope, Executable executable, std::string_view id, const json& data) {
    const auto& kind = kind_of(executable);
    return kind.save(scope, kind, id, data);
}

Outcome approve_executable(const Scope& scope, Executable executable, std::string_view id) {
    const auto& kind = kind_of(executable);
    auto loaded = steppable(scope, kind, id, 0);
    if (!loaded) return loaded.refusal();
    // Approving also records the approver's name.
    scope.db.run("UPDATE " + std::string{kind.table} + " SET state = 1, approved_name = ?, update_time = ? WHERE id = ?",
                 scope.membership->name, scope.now_ms, id);
    return done();
}

Outcome execute_executable(const Scope& scope, const Sources& sources, Executable executable, std::string_view id) {
    const auto& kind = kind_of(executable);
    auto loaded = steppable(scope, kind, id, 1);
    if (!loaded) return loaded.refusal();
    // The kind writes its stock documents before the state changes; on refusal the header stays in
    // state 1 with no ids stored.
    auto written = kind.execute(scope, sources, loaded->stored);
    if (!written) return written.refusal();
    // The ids are stored as a JSON array in the order the kind wrote them.
    scope.db.run("UPDATE " + std::string{kind.table} + " SET state = 2, stock_orders_ids = ?, update_time = ? WHERE id = ?",
                 json(*written).dump(), scope.now_ms, id);
    return done();
}

Outcome complete_executable(const Scope& scope, Executable executable, std::string_view id) {
    const auto& kind = kind_of(executable);
    auto loaded = steppable(scope, kind, id, 2);
    if (!loaded) return loaded.refusal();
    set_state(scope, kind, id, 9);
    return done();
}

Outcome void_executable(const Scope& scope, const Sources& sources, Executable executable, std::string_view id) {
    const auto& kind = kind_of(executable);
    auto loaded = visible(scope, kind, id);
    if (!loaded) return loaded.refusal();
    if (!may_void(scope, kind, loaded->stored)) return denied();
    const auto& ids = loaded->stored.stock_orders_ids;
    const Writer writer{kind.key, id};
    // Undone newest first, e.g. a count that wrote a surplus then a shortfall document has the
    // shortfall voided first; the first refusal stops before the header is flagged.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        if (auto voided = void_stock_document(scope, sources, *it, writer); !voided) return voided;
    }
    // Once flagged, visible refuses the header in every later step.
    scope.db.run("UPDATE " + std::string{kind.table} + " SET voided = 1, update_time = ? WHERE id = ?", scope.now_ms, id);
    return done();
}

}  // namespace cloud::stock
