/*
 * Saves, corrects and voids stock documents: a header row plus one line row per goods line. Each
 * line moves a stock record and may book batches or serials. save_stock_document checks the
 * document type, warehouse, lines, remark and source document. It then numbers the document,
 * writes the header, and books each line as trace, then stock movement, then line row. After that
 * it refreshes goods costs and reports the stocked quantities back to the source. save_correction
 * follows the same path for correction documents of type 0, setting each record to a target
 * remain. void_stock_document undoes traces and flows, marks the header voided and withdraws the
 * source's stocked quantities.
 */
#include "cloud/stock/stock_documents.hpp"

#include <set>

#include "cloud/crypto/random.hpp"
#include "cloud/domain/document_fields.hpp"
#include "cloud/goods/goods_store.hpp"
#include "cloud/money/arithmetic.hpp"
#include "cloud/numbering/bill_numbers.hpp"
#include "cloud/settings/company_settings.hpp"
#include "cloud/stock/stock_corrections.hpp"
#include "cloud/stock/stock_kinds.hpp"
#include "stock_ledger.hpp"
#include "stock_lines.hpp"
#include "stock_rights.hpp"
#include "stock_traces.hpp"
#include "stock_valuation.hpp"

namespace cloud::stock {
namespace {

constexpr std::int64_t purchase_in = 2;

Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }

bool negative_refused(const Scope& scope) {
    // Only a boolean true refuses negative stock. A missing or non-boolean setting allows it.
    const auto value = settings::value(scope, "stock", "disableZeroStockOut");
    return value.is_boolean() && value.get<bool>();
}

struct Warehouse {
    std::string id;
    std::string name;
};

struct Header {
    std::string id;
    std::string orders_no;
    std::int64_t orders_date = 0;
    int stk_type = 0;
    Warehouse warehouse;
    SourceHeader source;
    // This is set when the document's writer is the count writer. It selects the count's
    // price-based inflow cost and lets the count pass a locked warehouse.
    bool written_by_count = false;
    // The company's settings, read once for every line.
    CostMethod method = CostMethod::moving_average;
    bool refuse_negative = false;
};

std::string place_label(const ResolvedLine& line, const Warehouse& warehouse) {
    const std::string spec = line.variant_name.empty() ? line.goods.spec : line.variant_name;
    // The variant name is preferred over the goods' own spec. The label names the goods and the
    // warehouse in refusals raised by the stock rule.
    return "【" + line.goods.name + (spec.empty() ? "" : " " + spec) + "】在【" + warehouse.name + "】";
}

// Returns and hand-made overages come in at the record's cost; other
// inflows, a count's surplus among them, at their price per base unit, so
// the books agree with the count's own surplus amount.
std::optional<std::int64_t> inflow_cost(const Header& header, const StockLine& line, const ResolvedLine& resolved) {
    // A nullopt makes the moving average value the inflow at the record's prior cost. Example: a
    // price of 1200 for a unit of scale 12 gives 1200·1000/12 = 100000 per base unit, and an empty
    // quotient gives 0.
    if (header.stk_type == 3 || (header.stk_type == 1 && !header.written_by_count)) return std::nullopt;
    return money::rounded_quotient(static_cast<__int128>(line.goods_price.units) * 1000, resolved.unit_scale).value_or(0);
}

Result<std::int64_t> book_line(const Scope& scope, const Header& header, const std::string& line_id, const StockLine& line,
                               const ResolvedLine& resolved) {
    const Place place{header.warehouse.id, resolved.goods.id, resolved.variant_id};
    // Incoming types add base_count and all others subtract it. Only inflows carry a unit cost and
    // the line's amount.
    const std::int64_t quantity = incoming(header.stk_type) ? resolved.base_count : -resolved.base_count;
    Movement movement{.quantity = quantity};
    if (quantity > 0) {
        movement.unit_cost = inflow_cost(header, line, resolved);
        movement.amount = line.amount;
    }
    Valuation valuation = valuation_at(scope, place, header.method);
    if (valuation.method == CostMethod::last_purchase && header.stk_type == purchase_in && quantity > 0) {
        // Type 2 is never a nullopt case in inflow_cost, so the unit cost is set here. Under last
        // purchase, this purchase's own per-base-unit price becomes the method cost the record is
        // valued at.
        valuation.method_cost = *movement.unit_cost;
    }
    // Traced goods are always refused below zero, whatever the company setting.
    const StockRule rule{header.refuse_negative || resolved.goods.trace_type != 0, place_label(resolved, header.warehouse)};
    // The result is what book returns for the movement, which write_line stores as the line's cost
    // amount.
    return book(scope, place, {header.id, line_id, header.stk_type}, movement, valuation, rule);
}

Outcome book_trace(const Scope& scope, const Header& header, const StockLine& line, const ResolvedLine& resolved, std::int64_t quantity) {
    if (resolved.goods.trace_type == 0) return done();
    // The supplier name is kept only when the source party is of type 2. base_count is unsigned,
    // and the direction travels in `incoming`.
    const TracedLine traced{.orders_id = header.id,
                            .orders_no = header.orders_no,
                            .stk_type = header.stk_type,
                            .orders_date = header.orders_date,
                            .warehouse_id = header.warehouse.id,
                            .goods_id = resolved.goods.id,
                            .variant_id = resolved.variant_id,
                            .supplier_name = header.source.biz_type == 2 ? header.source.biz_name : std::string{},
                            .incoming = quantity > 0,
                            .unit_scale = resolved.unit_scale,
                            .base_unit = line.goods_unit == resolved.goods.unit,
                            .base_count = quantity < 0 ? -quantity : quantity};
    if (resolved.goods.bn_trace()) {
        // Batches are booked before serials. A batch refusal stops the line before any serial is
        // booked.
        if (auto booked = book_batches(scope, traced, line.bnlist); !booked) return booked;
    }
    if (resolved.goods.sn_trace()) return book_serials(scope, traced, line.snlist);
    return done();
}

void write_line(const Scope& scope, const Header& header, const std::string& line_id, int position, const StockLine& line,
                const ResolvedLine& resolved, std::int64_t moved_amount) {
    const std::int64_t base = resolved.base_count < 0 ? -resolved.base_count : resolved.base_count;
    const std::int64_t amount = moved_amount < 0 ? -moved_amount : moved_amount;
    // total_money is the count times the sent or source price, in the line's own unit. The cost
    // fields come from the booked amount.
    const std::int64_t total = money::times(line.goods_cnt, line.goods_price).value().units;
    scope.db.run(
        "INSERT INTO stock_order_lines(id, company_id, orders_id, position, goods_id, goods_sku_id, variant_id, goods_name, goods_no, "
        "goods_spec, goods_img, goods_unit, unit_scale, goods_cnt, base_cnt, goods_price, total_money, cost_price, cost_amount, "
        "trace_type, "
        "src_line_id, remark, snlist, bnlist) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        line_id, scope.company_id, header.id, position, resolved.goods.id, line.goods_sku_id, resolved.variant_id, resolved.goods.name,
        resolved.goods.code, resolved.variant_name.empty() ? resolved.goods.spec : resolved.variant_name, resolved.goods.img(),
        line.goods_unit, resolved.unit_scale, line.goods_cnt.units, resolved.base_count, line.goods_price.units, total,
        unit_cost_of(amount, base), amount, resolved.goods.trace_type, line.src_line_id, line.remark, line.snlist.dump(),
        line.bnlist.dump());
}

Refusal locked(const std::string& name) { return {"WAREHOUSE_LOCKED", "仓库【" + name + "】已锁定，暂不能出入库"}; }
Refusal not_held(const std::string& name) { return {"PERMISSION_DENIED", "你没有仓库【" + name + "】的权限"}; }

// A count's own documents pass the lock it needs.
Result<Warehouse> usable_warehouse(const Scope& scope, const std::string& id, bool passes_lock = false) {
    auto row = scope.db.query("SELECT name, state FROM warehouses WHERE id = ? AND company_id = ?", id, scope.company_id);
    // An empty id and an unknown warehouse give the same refusal.
    if (id.empty() || !row.next()) return invalid("请选择仓库");
    const std::string name = row.text(0);
    // State 2 is refused as locked unless passes_lock is set. State 0 is refused as disabled, even
    // for a count. The user's warehouse right is checked last.
    if (row.integer(1) == 2 && !passes_lock) return locked(name);
    if (row.integer(1) == 0) return Refusal{"WAREHOUSE_DISABLED", "仓库【" + name + "】已停用"};
    if (!holds_warehouse(scope, id)) return not_held(name);
    return Warehouse{id, name};
}

std::vector<SourceLineUse> source_uses(const std::vector<StockLine>& lines) {
    std::vector<SourceLineUse> uses;
    // Uses keep line order. The prices that check_lines returns are matched back to the lines by
    // index.
    for (const auto& line : lines) uses.push_back({line.src_line_id, line.goods_id, line.goods_sku_id, line.goods_unit, line.goods_cnt});
    return uses;
}

// Checks each line against its source line, whose price values it: what
// the editor sends is only a copy.
Result<SourceHeader> open_source(const Scope& scope, const Sources& sources, StockDocument& document) {
    if (!document.written_by.empty()) {
        const auto kind = stock_kind(document.stk_type);
        // A written-by document must name its writer as both the source type and the kind's
        // expected writer, and must carry a source id. Its lines are not checked against a source.
        if (document.rel_orders_type != document.written_by || document.rel_orders_id.empty() || kind->written_by != document.written_by) {
            return invalid("业务类型与来源单据不符");
        }
        return SourceHeader{.orders_no = document.rel_orders_no};
    }
    if (document.rel_orders_type.empty()) return SourceHeader{};
    const auto source = sources.find(document.rel_orders_type);
    if (source == sources.end()) return invalid("不支持的来源单据类型：" + document.rel_orders_type);
    // The document type must be the one the source kind maps to. Source documents registered under
    // any other type are refused.
    if (kind_for_source(document.rel_orders_type) != document.stk_type) return invalid("业务类型与来源单据不符");
    auto header = source->second.open(scope, document.rel_orders_id);
    if (!header) return header.refusal();
    for (const auto& line : document.lines) {
        // Every line must point to a source line before the source checks quantities and returns
        // prices.
        if (line.src_line_id.empty()) return invalid("商品行缺少来源单据行");
    }
    auto prices = source->second.check_lines(scope, document.rel_orders_id, source_uses(document.lines));
    if (!prices) return prices.refusal();
    // Sent prices are overwritten by the source's, which is why the document is taken by value
    // upstream.
    for (std::size_t i = 0; i < document.lines.size(); ++i) document.lines[i].goods_price = (*prices)[i];
    return header;
}

void write_header(const Scope& scope, const Header& header, const StockDocument& document, const StockKind& kind) {
    const nlohmann::json rel_extend =
        header.source.biz_name.empty()
            ? nlohmann::json::object()
            : nlohmann::json{{"type", header.source.biz_type == 1 ? "store" : "supplier"}, {"name", header.source.biz_name}};
    // Without a membership, the creator name is stored empty.
    const std::string member_name = scope.membership ? scope.membership->name : std::string{};
    scope.db.run(
        "INSERT INTO stock_orders(id, company_id, orders_no, orders_date, stk_type, stk_name, warehouse_id, warehouse_name, remark, "
        "rel_orders_id, rel_orders_no, rel_orders_type, biz_id, biz_name, biz_type, rel_extend, written_by, create_uid, create_uname, "
        "create_time, update_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        header.id, scope.company_id, header.orders_no, header.orders_date, header.stk_type, kind.name, header.warehouse.id,
        header.warehouse.name, document.remark, document.rel_orders_id, header.source.orders_no, document.rel_orders_type,
        header.source.biz_id, header.source.biz_name, header.source.biz_type, rel_extend.dump(), document.written_by, scope.user_id,
        member_name, scope.now_ms, scope.now_ms);
}

Outcome book_lines(const Scope& scope, const Header& header, const StockDocument& document) {
    std::set<std::string> goods_ids;
    std::vector<std::string> named;
    for (const auto& line : document.lines) named.push_back(line.goods_id);
    // Goods for all lines are loaded in one call before any line is booked. The first line whose
    // goods is missing refuses.
    const auto goods = goods_by_id(scope, named);
    int position = 0;
    for (const auto& line : document.lines) {
        const auto found = goods.find(line.goods_id);
        if (found == goods.end()) return invalid("商品不存在");
        // The flag is true only for documents tied to a source that no writer made.
        auto resolved = resolve_loaded(found->second, line, !document.rel_orders_type.empty() && document.written_by.empty());
        if (!resolved) return resolved.refusal();
        const std::string line_id = crypto::new_id();
        const std::int64_t quantity = incoming(header.stk_type) ? resolved->base_count : -resolved->base_count;
        // Traces are booked before the stock movement, so a trace refusal leaves the line's stock
        // unmoved. Lines booked earlier in the loop have already been written.
        if (auto traced = book_trace(scope, header, line, *resolved, quantity); !traced) return traced;
        auto moved = book_line(scope, header, line_id, line, *resolved);
        if (!moved) return moved.refusal();
        write_line(scope, header, line_id, position++, line, *resolved, *moved);
        goods_ids.insert(resolved->goods.id);
    }
    // Costs are refreshed once per distinct goods, after every line has moved.
    for (const auto& goods_id : goods_ids) refresh_goods_cost(scope, goods_id);
    return done();
}

struct Target {
    Place place;
    ResolvedLine line;
};

// The record a correction sets: the one of `stock_id` when sent (a removed
// variant's too, which no entry resolves), else the goods' entry's.
Result<Target> correction_target(const Scope& scope, const Header& header, const Correction& correction) {
    if (correction.stock_id.empty()) {
        // With no stock_id, a one-unit line in the goods' base unit resolves the variant from
        // goods_sku_id. The record is then taken in the document's warehouse. If the goods row is
        // missing, the unit stays empty for resolve_line to judge.
        StockLine line{.goods_id = correction.goods_id, .goods_sku_id = correction.goods_sku_id, .goods_cnt = money::Quantity{1}};
        auto goods = scope.db.query("SELECT unit FROM goods WHERE id = ? AND company_id = ?", correction.goods_id, scope.company_id);
        if (goods.next()) line.goods_unit = goods.text(0);
        auto resolved = resolve_line(scope, line, false);
        if (!resolved) return resolved.refusal();
        return Target{{header.warehouse.id, resolved->goods.id, resolved->variant_id}, *resolved};
    }
    auto record = scope.db.query("SELECT warehouse_id, goods_id, variant_id FROM stock_records WHERE id = ? AND company_id = ?",
                                 correction.stock_id, scope.company_id);
    // A stock_id from another warehouse or another goods is refused as if it did not exist.
    if (!record.next() || record.text(0) != header.warehouse.id || record.text(1) != correction.goods_id) {
        return invalid("库存记录不存在");
    }
    auto goods = goods::load_goods(scope.db, scope.company_id, correction.goods_id);
    if (!goods) return invalid("商品不存在");
    ResolvedLine resolved{.goods = *goods, .variant_id = record.text(2)};
    for (const auto& entry : goods->sku_datas) {
        // A variant no entry names keeps an empty variant_name. The label and spec then fall back
        // to the goods' own.
        if (entry.sku_id == resolved.variant_id) resolved.variant_name = entry.name;
    }
    return Target{{header.warehouse.id, goods->id, resolved.variant_id}, std::move(resolved)};
}

// Under the last purchase and fixed methods the record keeps the method's
// unit cost: the difference is valued at it, not at the cost sent.
Outcome book_correction(const Scope& scope, const Header& header, int position, const Correction& correction) {
    auto target = correction_target(scope, header, correction);
    if (!target) return target.refusal();
    auto& resolved = target->line;
    if (correction.remain < 0) return invalid("【" + resolved.goods.name + "】库存量不能小于 0");
    // The change is signed. For example, a record holding 10 corrected to 7 gives -3, which is
    // written as a line count of -3.
    const std::int64_t change = correction.remain - position_of(scope, target->place).remain;
    // Batches and serials cannot follow a bare quantity.
    if (resolved.goods.trace_type != 0 && change != 0) {
        return traced_goods(resolved.goods.name);
    }
    // The company's method is read per correction here, not from the header.
    const Valuation valuation = valuation_at(scope, target->place);
    const std::int64_t cost = valuation.method == CostMethod::moving_average ? correction.cost : valuation.method_cost;
    const std::string line_id = crypto::new_id();
    // The record is set to the target remain at the chosen cost. The returned moved amount becomes
    // the line's cost amount.
    const auto moved = book_to(scope, target->place, {header.id, line_id, header.stk_type}, {correction.remain, 0, cost});
    const StockLine line{.goods_id = resolved.goods.id,
                         .goods_sku_id = correction.goods_sku_id,
                         .goods_unit = resolved.goods.unit,
                         .goods_cnt = money::Quantity{change},
                         .goods_price = money::Amount{cost}};
    // Setting base_count to the signed change makes write_line store its absolute value as
    // base_cnt.
    resolved.base_count = change;
    write_line(scope, header, line_id, position, line, resolved, moved);
    // Unlike book_lines, the goods' cost is refreshed after every single correction.
    refresh_goods_cost(scope, resolved.goods.id);
    return done();
}

}  // namespace

Result<std::string> save_correction(const Scope& scope, std::string_view warehouse_id, const std::vector<Correction>& corrections) {
    // Corrections get no lock pass, so a locked warehouse refuses them.
    auto warehouse = usable_warehouse(scope, std::string{warehouse_id});
    if (!warehouse) return warehouse.refusal();
    if (corrections.empty()) return invalid("请添加商品");
    // The empty string asks for a fresh number with no sent number.
    const auto number = numbering::assign_number(scope.db, scope.company_id, "stock", "", scope.now_ms);
    if (!number.error.empty()) return invalid(number.error);
    // Type 0 with no source. The header's cost method and negative rule keep their defaults,
    // because book_correction reads neither.
    const Header header{crypto::new_id(), number.number, scope.now_ms, 0, *warehouse, {}};
    write_header(scope, header, {.stk_type = 0}, *stock_kind(0));
    int position = 0;
    for (const auto& correction : corrections) {
        // Positions follow the order of the corrections. The first refusal stops the loop, and the
        // corrections before it have already been written.
        if (auto booked = book_correction(scope, header, position++, correction); !booked) return booked.refusal();
    }
    return header.id;
}

Result<std::string> save_stock_document(const Scope& scope, const Sources& sources, StockDocument document) {
    const auto kind = stock_kind(document.stk_type);
    if (!kind) return invalid("业务类型不正确");
    // Only a count's own document passes a locked warehouse.
    auto warehouse = usable_warehouse(scope, document.warehouse_id, document.written_by == count_writer);
    if (!warehouse) return warehouse.refusal();
    if (document.lines.empty()) return invalid("请添加商品");
    if (auto checked = check_text(document.remark, "备注"); !checked) return checked.refusal();
    // The source is opened before a number is assigned, so a refused source uses up no number.
    auto source = open_source(scope, sources, document);
    if (!source) return source.refusal();
    const auto number = numbering::assign_number(scope.db, scope.company_id, "stock", document.orders_no, scope.now_ms);
    if (!number.error.empty()) return invalid(number.error);
    // A missing or zero orders_date takes the current time. The cost method and negative rule are
    // read once here for all lines.
    const Header header{crypto::new_id(),
                        number.number,
                        document.orders_date ? document.orders_date : scope.now_ms,
                        document.stk_type,
                        *warehouse,
                        *source,
                        document.written_by == count_writer,
                        cost_method(scope),
                        negative_refused(scope)};
    write_header(scope, header, document, *kind);
    if (auto booked = book_lines(scope, header, document); !booked) return booked.refusal();
    if (!document.rel_orders_type.empty() && document.written_by.empty()) {
        const auto& applied =
            sources.at(document.rel_orders_type).apply_stocked(scope, document.rel_orders_id, header.id, source_uses(document.lines), +1);
        if (!applied) return applied.refusal();
    }
    return header.id;
}

Result<std::string> save_from_source(const Scope& scope, const Sources& sources, int stk_type, std::string_view source_kind,
                                     std::string_view source_id, std::string_view warehouse_id, std::vector<StockLine> lines) {
    // The warehouse and lines come from the caller. No remark or document number is set, so a
    // fresh number is assigned.
    StockDocument document{.stk_type = stk_type,
                           .warehouse_id = std::string{warehouse_id},
                           .orders_date = scope.now_ms,
                           .rel_orders_type = std::string{source_kind},
                           .rel_orders_id = std::string{source_id},
                           .lines = std::move(lines)};
    return save_stock_document(scope, sources, std::move(document));
}

Outcome void_stock_document(const Scope& scope, const Sources& sources, std::string_view stock_id, const Writer& writer) {
    auto row = scope.db.query(
        "SELECT o.voided, o.written_by, o.rel_orders_type, o.rel_orders_id, o.orders_date, o.warehouse_id, w.name, w.state "
        "FROM stock_orders o LEFT JOIN warehouses w ON w.id = o.warehouse_id WHERE o.id = ? AND o.company_id = ?",
        stock_id, scope.company_id);
    if (!row.next()) return Refusal{"NOT_FOUND", "单据不存在"};
    if (row.integer(0) != 0) return Refusal{"VOIDED", "单据已作废"};
    const std::string written_by = row.text(1);
    const std::string source_kind = row.text(2);
    const std::string source_id = row.text(3);
    const std::int64_t orders_date = row.integer(4);
    // A writer-made document can be voided only by that writer, identified by both key and source
    // id.
    const bool by_writer = !written_by.empty() && writer.key == written_by && writer.id == source_id;
    if (!written_by.empty() && !by_writer) return invalid("该单据由调拨或盘点生成，不能单独作废");
    // A void moves stock as a save does.
    if (row.integer(7) == 2 && !(by_writer && written_by == count_writer)) return locked(row.text(6));
    if (!holds_warehouse(scope, row.text(5))) return not_held(row.text(6));
    // Writer-made documents never look up a source. Their source is neither checked for completion
    // nor updated.
    const auto source = written_by.empty() ? sources.find(source_kind) : sources.end();
    if (!source_kind.empty() && source != sources.end() && source->second.completed(scope, source_id)) {
        return invalid("来源单据已完成，不能作废");
    }
    // Batches and serials are undone before the stock flows.
    if (auto traces = unbook_traces(scope, stock_id, orders_date); !traces) return traces;
    const bool refuse_negative = negative_refused(scope);
    const auto rule_of = [&](const Place& place) {
        auto goods = scope.db.query("SELECT name, trace_type FROM goods WHERE id = ?", place.goods_id);
        goods.next();
        // Negatives are refused as in book_line. The label here names only the goods, not the
        // warehouse.
        return StockRule{refuse_negative || goods.integer(1) != 0, "【" + goods.text(0) + "】"};
    };
    if (auto flows = unbook(
            scope, stock_id, [&, method = cost_method(scope)](const Place& place) { return valuation_at(scope, place, method); }, rule_of);
        !flows) {
        return flows;
    }
    scope.db.run("UPDATE stock_orders SET voided = 1, update_time = ? WHERE id = ?", scope.now_ms, stock_id);
    std::vector<StockLine> lines;
    std::set<std::string> goods_ids;
    auto line = scope.db.query(
        "SELECT src_line_id, goods_id, goods_sku_id, goods_unit, goods_cnt FROM stock_order_lines WHERE orders_id = ? ORDER BY position",
        stock_id);
    // Lines are rebuilt in saved order with the fields the source needs, so that the uses match
    // those sent at save.
    while (line.next()) {
        lines.push_back({.goods_id = line.text(1),
                         .goods_sku_id = line.text(2),
                         .goods_unit = line.text(3),
                         .goods_cnt = money::Quantity{line.integer(4)},
                         .src_line_id = line.text(0)});
        goods_ids.insert(line.text(1));
    }
    for (const auto& goods_id : goods_ids) refresh_goods_cost(scope, goods_id);
    if (source_kind.empty() || source == sources.end()) return done();
    // The -1 withdraws the quantities the save reported as stocked against the source.
    return source->second.apply_stocked(scope, source_id, stock_id, source_uses(lines), -1);
}

}  // namespace cloud::stock
