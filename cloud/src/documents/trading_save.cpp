/*
 * Creates or edits a trading document from submitted JSON. `save_order` first checks any stored
 * document (kind, visibility, not voided, edit rule), then parses the input, validates the party,
 * builds the lines and applies the stocked-line rules. It then records costs, sums and
 * cross-checks the header figures, and sets the settlement state, salesman, texts and reservation.
 * A new document also gets its number and id. Every refusal returned before `write_order` leaves
 * the stored rows as they were. The reservation recounts and the listener call run after the
 * write, so a listener refusal arrives with the document already written.
 */
#include "cloud/documents/trading_save.hpp"

#include <algorithm>
#include <optional>

#include "cloud/crypto/random.hpp"
#include "cloud/documents/settlement.hpp"
#include "cloud/money/arithmetic.hpp"
#include "cloud/numbering/bill_numbers.hpp"
#include "line_cost.hpp"
#include "reservations.hpp"
#include "trading_access.hpp"
#include "trading_input.hpp"
#include "trading_lines.hpp"

namespace cloud::documents {
namespace {

using nlohmann::json;

Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }

// The document screens' edit rule: the creator or an administrator while
// drafted, an approver up to approved.
bool may_edit(const TradingOrder& order, const Kind& kind, const Membership& member) {
    // State 9 and above is locked for everyone. For example, an approver who is not the creator
    // may edit at state 1 but not at state 2, while a creator without approve rights may edit only
    // at state 0.
    if (order.state >= 9) return false;
    // An empty `create_uid` never counts as the member's own document, even if the member's user
    // id is empty too.
    const bool self_or_admin = member.holds_all() || (!order.create_uid.empty() && order.create_uid == member.user_id);
    if (self_or_admin && order.state < 1) return true;
    return holds_any(member, {kind_code(kind, "approve"), approve_all}) && order.state <= 1;
}

// The party as a live customer or supplier of the company; its snapshot
// takes the stored name.
Outcome place_party(const Scope& scope, const Kind& kind, const TradingInput& input, TradingOrder& order) {
    // The party kind is 1 for customer kinds and 2 for supplier kinds, and the party must belong
    // to the company.
    auto row = scope.db.query("SELECT name, state, initials FROM parties WHERE id = ? AND company_id = ? AND kind = ?", input.party_id,
                              scope.company_id, kind.customer ? 1 : 2);
    if (!row.next()) return invalid(kind.customer ? "客户不存在" : "供应商不存在");
    // Only parties with state 1 are accepted; the refusal names the party.
    if (row.integer(1) != 1) return invalid((kind.customer ? "客户已停用：" : "供应商已停用：") + row.text(0));
    order.party_id = input.party_id;
    // The client's party object is kept as the snapshot, but its `_id` and `name` are overwritten
    // with the id and the stored name, whatever was sent under those keys.
    order.party = input.party;
    order.party["_id"] = input.party_id;
    order.party["name"] = row.text(0);
    // Name and initials are joined with a \x1f separator into one search text.
    order.party_search = row.text(0) + "\x1f" + row.text(2);
    return done();
}

// Lines already stocked stay as they are: same goods, variant and unit,
// never below the stocked quantity. Kept lines keep their id and count.
Outcome carry_stocked(const std::vector<TradingLine>& stored, std::vector<TradingLine>& lines) {
    // A submitted line whose id is empty or not among the stored lines gets a new id, so on a new
    // document every line gets a new id. A matched line takes the stored `stock_cnt`, and with
    // zero stocked it may change freely.
    for (auto& line : lines) {
        const auto before = std::find_if(stored.begin(), stored.end(), [&](const auto& old) { return old.line_id == line.line_id; });
        if (line.line_id.empty() || before == stored.end()) {
            line.line_id = crypto::new_id();
            continue;
        }
        line.stock_cnt = before->stock_cnt;
        if (before->stock_cnt.units == 0) continue;
        if (line.goods_id != before->goods_id || line.goods_sku_id != before->goods_sku_id || line.goods_unit != before->goods_unit) {
            return invalid("已出入库的商品行不能修改商品、规格或单位");
        }
        // The count must keep the stocked sign and at least its size. For example, with -3
        // stocked, -2 is refused as too small and 5 is refused for its sign, while -4 passes. A
        // zero count counts as non-negative.
        const bool same_sign = (line.goods_cnt.units < 0) == (before->stock_cnt.units < 0);
        if (!same_sign || std::llabs(line.goods_cnt.units) < std::llabs(before->stock_cnt.units)) {
            return invalid("商品数量不能少于已出入库数量");
        }
    }
    // A second pass checks that every stored line with stock is still present by id, so stocked
    // lines cannot be deleted.
    for (const auto& old : stored) {
        if (old.stock_cnt.units == 0) continue;
        const bool kept = std::any_of(lines.begin(), lines.end(), [&](const auto& line) { return line.line_id == old.line_id; });
        if (!kept) return invalid("已出入库的商品行不能删除");
    }
    return done();
}

// Looks only at line stock counts; the `stocked` in trading_steps.cpp also counts linked stock
// orders.
bool stocked(const TradingOrder& order) {
    return std::any_of(order.lines.begin(), order.lines.end(), [](const auto& line) { return line.stock_cnt.units != 0; });
}

// A reservation some sales order was made from: its lines keep their counts.
bool was_taken(const TradingOrder& order) {
    return std::any_of(order.lines.begin(), order.lines.end(), [](const auto& line) { return line.data.contains("sales_goods_cnt"); });
}

// Any settled amount, or any linked settlement order, counts as settled.
bool settled(const TradingOrder& order) { return order.onsettle_money() != 0 || !order.settlement.orders_ids.empty(); }

// A sent header figure must be the cloud's within one rounding step.
template <typename Figure>
Outcome check_sent(const std::optional<Figure>& sent, std::int64_t computed, std::string_view label) {
    // An absent figure passes unchecked; a sent one must satisfy `money::agrees` against the
    // computed value.
    if (!sent || money::agrees(*sent, Figure{computed})) return done();
    return invalid(std::string{label} + "与商品明细不符");
}

// Goods count and total come from the built lines, but the original money comes from the input
// lines' `total_ori_money`. The goods discount is clamped at 0: an original of 1000 with a total
// of 1200 gives 0, not -200. The order total is goods total plus fee minus discount, for example
// 5000 + 200 - 300 = 4900.
Outcome sum_figures(TradingOrder& order, const TradingInput& input) {
    order.goods_total_count = 0;
    order.goods_original_money = 0;
    order.goods_total_money = 0;
    for (const auto& line : order.lines) {
        order.goods_total_count += line.goods_cnt.units;
        order.goods_total_money += line.total_money.units;
    }
    for (const auto& line : input.lines) order.goods_original_money += line.total_ori_money.units;
    order.goods_discount_money = std::max<std::int64_t>(order.goods_original_money - order.goods_total_money, 0);
    const auto fee = input.extend_fee.units;
    const auto discount = input.discount.units;
    if (fee < 0) return invalid("其他费用不能小于0");
    // The order discount may reach the goods total but not exceed it. A negative goods total
    // allows only a discount of 0.
    if (discount < 0 || discount > std::max<std::int64_t>(order.goods_total_money, 0)) return invalid("整单优惠不能小于0或大于商品金额");
    order.orders_extend_fee = fee;
    order.orders_discount_money = discount;
    order.orders_total_money = order.goods_total_money + fee - discount;
    const auto& sent = input.sent;
    // All five checks are evaluated when the list is built. The loop then returns the first
    // failure in the listed order.
    for (const auto& outcome : {check_sent(sent.goods_total_count, order.goods_total_count, "商品数量"),
                                check_sent(sent.goods_original_money, order.goods_original_money, "商品原价金额"),
                                check_sent(sent.goods_discount_money, order.goods_discount_money, "商品优惠金额"),
                                check_sent(sent.goods_total_money, order.goods_total_money, "商品金额"),
                                check_sent(sent.orders_total_money, order.orders_total_money, "订单金额")}) {
        if (!outcome) return outcome;
    }
    return done();
}

// Administrators choose the salesman; everyone else sells as themself.
Outcome set_salesman(const Scope& scope, TradingOrder& order, const std::string& mid, bool creating) {
    const auto& member = *scope.membership;
    // A non-administrator's salesman is set to themself only on creation; on edit the stored
    // salesman stays.
    if (!member.holds_all()) {
        if (creating) order.create_mid = member.member_id, order.create_mname = member.name;
        return done();
    }
    // An administrator sending an empty id clears the salesman.
    if (mid.empty()) {
        order.create_mid.clear();
        order.create_mname.clear();
        return done();
    }
    // Only active members (state 1) of the company can be chosen.
    auto row = scope.db.query("SELECT name FROM members WHERE id = ? AND company_id = ? AND state = 1", mid, scope.company_id);
    if (!row.next()) return invalid("业务员不存在");
    order.create_mid = mid;
    order.create_mname = row.text(0);
    return done();
}

void take_texts(TradingOrder& order, const Kind& kind, const TradingInput& input, std::int64_t now_ms) {
    order.remark = input.remark;
    // An absent date keeps the stored date, or uses now for a document that has none yet.
    order.orders_date = input.orders_date.value_or(order.orders_date ? order.orders_date : now_ms);
    if (kind.delivers) {
        order.create_remark = input.create_remark;
        order.deliver_type = input.deliver_type;
        order.deliver_date = input.deliver_date.value_or(now_ms);
        // Once a reservation id is set, later input cannot replace it.
        if (order.prepare_id.empty()) order.prepare_id = input.prepare_id;
        order.extra["orders_extend_fees"] = input.extend_fees;
    }
    if (!kind.undo_later_steps) {
        order.reason_type = input.reason_type;
        order.reason_content = input.reason_content;
    }
}

}  // namespace

Result<std::string> save_order(const Scope& scope, const Listeners& listeners, const Kind& kind, std::string_view orders_id,
                               const json& data) {
    const auto& member = *scope.membership;
    std::optional<TradingOrder> stored;
    if (!orders_id.empty()) {
        stored = load_order(scope.db, scope.company_id, orders_id);
        // Unknown id, other kind and not visible all return the same missing result.
        if (!stored || stored->kind != kind.key || !sees(*stored, member)) return missing();
        if (stored->voided) return invalid("单据已作废");
        if (!may_edit(*stored, kind, member)) return Refusal{"PERMISSION_DENIED", "当前状态或权限不允许修改该单据"};
    }
    auto input = read_trading_input(kind, data, scope.now_ms);
    if (!input) return input.refusal();
    // Edits start from the stored copy, so the number, creator, create time and extra keys survive
    // unless changed below.
    TradingOrder order = stored ? *stored : TradingOrder{};
    if (auto party = place_party(scope, kind, *input, order); !party) return party.refusal();
    // The party check runs before the lines are built, against the stored document's stock and
    // settlement.
    if (stored && order.party_id != stored->party_id && (stocked(*stored) || settled(*stored))) {
        return invalid("已出入库或结算的单据不能更换往来单位");
    }
    auto lines = place_lines(scope, total_rule(scope.db, scope.company_id, kind.layout), input->lines);
    if (!lines) return lines.refusal();
    if (lines->empty()) return invalid("商品清单为空");
    // A new document passes an empty stored list, so every line gets a new id and nothing is
    // carried.
    if (auto carried = carry_stocked(stored ? stored->lines : std::vector<TradingLine>{}, *lines); !carried) return carried.refusal();
    order.lines = std::move(*lines);
    // Costs are recorded on the final line list, after ids and stock counts are carried over.
    record_line_costs(scope, kind, order.lines);
    order.has_trace = std::any_of(order.lines.begin(), order.lines.end(), [](const auto& line) { return line.trace_type > 0; });
    if (auto summed = sum_figures(order, *input); !summed) return summed.refusal();
    // This must follow `sum_figures` because it compares the new totals with what is already
    // settled.
    if (stored && !settled_within_total(order)) return invalid("单据金额不能低于已结算金额");
    // The settlement state is recomputed from the new totals on every save.
    order.settlement.state = settle_state(order);
    if (kind.customer) {
        // Only customer kinds have a salesman; `!stored` marks creation.
        if (auto salesman = set_salesman(scope, order, input->salesman_id, !stored); !salesman) return salesman.refusal();
    }
    take_texts(order, kind, *input, scope.now_ms);
    // Checked when first named: a later void of the reservation leaves its orders editable.
    if (!stored || stored->prepare_id != order.prepare_id) {
        if (auto reserved = check_reservation(scope, order); !reserved) return reserved.refusal();
    }
    order.update_time = scope.now_ms;
    if (!stored) {
        // A number is assigned only on creation. A non-empty `error` refuses the save before any
        // row is written.
        const auto issued = numbering::assign_number(scope.db, scope.company_id, kind.key, input->orders_no, scope.now_ms);
        if (!issued.error.empty()) return invalid(issued.error);
        order.id = crypto::new_id();
        order.kind = std::string{kind.key};
        order.orders_no = issued.number;
        order.create_uid = scope.user_id;
        order.create_uname = member.name;
        order.create_time = scope.now_ms;
    }
    // `stored.has_value()` selects delete-then-insert for edits.
    write_order(scope.db, scope.company_id, order, stored.has_value());
    // The reservation's taken counts are recounted after the write, so they see the new lines.
    if (!order.prepare_id.empty()) count_taken(scope, order.prepare_id);
    // A stored order whose lines carry `sales_goods_cnt` is recounted under its own id.
    if (stored && was_taken(*stored)) count_taken(scope, order.id);
    // Listeners receive null as the before state for a new document.
    if (auto heard = tell_listeners(scope, listeners, kind, stored ? &*stored : nullptr, order); !heard) return heard.refusal();
    return order.id;
}

}  // namespace cloud::documents
