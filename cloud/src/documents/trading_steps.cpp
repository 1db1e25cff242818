/*
 * Moves trading documents between states: approve 0→1, deliver 2→3, complete 3 or 4→9, cancel back
 * from 9 or from 3/4 to 2. Void flags a document as voided, and update edits delivery details and
 * remarks. Each action passes a change to `step`. `step` loads a visible, non-voided document,
 * keeps a copy, applies the change, stamps `update_time`, saves with `write_state` and notifies
 * listeners with the before and after states. A refused change returns before anything is written.
 */
#include "cloud/documents/trading_steps.hpp"

#include <algorithm>

#include "reservations.hpp"
#include "trading_access.hpp"
#include "cloud/documents/trading_record.hpp"
#include "cloud/domain/document_fields.hpp"
#include "cloud/json/wire_values.hpp"
#include "cloud/json_fields.hpp"

namespace cloud::documents {
namespace {

using nlohmann::json;

// Returned when the document's state no longer allows the action, which usually means it changed
// since the caller loaded it.
Refusal wrong_state() { return {"INVALID_STATE", "单据状态已变更，请刷新后重试"}; }

// The document of this kind the caller may see, not voided.
Result<TradingOrder> visible_order(const Scope& scope, const Kind& kind, std::string_view id) {
    auto order = load_order(scope.db, scope.company_id, id);
    if (!order || order->kind != kind.key || !sees(*order, *scope.membership)) return missing();
    if (order->voided) return Refusal{"INVALID_STATE", "单据已作废"};
    return std::move(*order);
}

template <typename Change>
Outcome step(const Scope& scope, const Listeners& listeners, const Kind& kind, std::string_view id, Change change) {
    auto order = visible_order(scope, kind, id);
    if (!order) return order.refusal();
    // The copy is taken before the change so listeners can compare the old state with the new one.
    const TradingOrder before = *order;
    if (auto changed = change(*order); !changed) return changed;
    order->update_time = scope.now_ms;
    // `write_state` persists only its own field set. A change lambda that edits other fields, such
    // as totals or lines, is not saved.
    write_state(scope.db, scope.company_id, *order);
    return tell_listeners(scope, listeners, kind, &before, *order);
}

// Unlike the save-side check, linked stock orders also count, even when every line's stock count
// is zero.
bool stocked(const TradingOrder& order) {
    return std::any_of(order.lines.begin(), order.lines.end(), [](const auto& line) { return line.stock_cnt.units != 0; }) ||
           !order.stock_orders_ids.empty();
}

}  // namespace

Outcome approve_order(const Scope& scope, const Listeners& listeners, const Kind& kind, std::string_view id) {
    const auto& member = *scope.membership;
    return step(scope, listeners, kind, id, [&](TradingOrder& order) -> Outcome {
        if (!holds_any(member, {kind_code(kind, "approve"), approve_all})) return denied();
        // Without approve_all, the approver must also own the document as `owns` decides.
        if (!owns(order, member) && !member.holds(approve_all)) return denied();
        if (order.state != 0) return wrong_state();
        order.state = 1;
        order.approved_name = member.name;
        return done();
    });
}

Outcome deliver_order(const Scope& scope, const Listeners& listeners, const Kind& kind, std::string_view id) {
    return step(scope, listeners, kind, id, [&](TradingOrder& order) -> Outcome {
        // Kinds without delivery refuse this as a permission denial rather than a state error.
        if (!kind.delivers || !scope.membership->holds(kind_code(kind, "deliver"))) return denied();
        if (order.state != 2) return wrong_state();
        order.state = 3;
        return done();
    });
}

Outcome complete_order(const Scope& scope, const Listeners& listeners, const Kind& kind, std::string_view id) {
    return step(scope, listeners, kind, id, [&](TradingOrder& order) -> Outcome {
        if (!scope.membership->holds(kind_code(kind, "complete"))) return denied();
        if (order.state != 3 && order.state != 4) return wrong_state();
        // The state before completion is remembered so cancelling a completed document returns it
        // to 3 or 4.
        order.prior_state = order.state;
        order.state = 9;
        return done();
    });
}

Outcome cancel_order(const Scope& scope, const Listeners& listeners, const Kind& kind, std::string_view id) {
    const auto& member = *scope.membership;
    return step(scope, listeners, kind, id, [&](TradingOrder& order) -> Outcome {
        if (!member.holds(kind_code(kind, "cancel"))) return denied();
        if (order.state == 9) {
            // Only members holding all rights may undo a completion.
            if (!member.holds_all()) return denied();
            order.state = order.prior_state;
            return done();
        }
        // Only kinds with `undo_later_steps` can step back from 3 or 4 to 2.
        if ((order.state == 3 || order.state == 4) && kind.undo_later_steps) {
            order.state = 2;
            return done();
        }
        return wrong_state();
    });
}

Outcome void_order(const Scope& scope, const Listeners& listeners, const Kind& kind, std::string_view id) {
    const auto& member = *scope.membership;
    std::string reservation;
    auto voided = step(scope, listeners, kind, id, [&](TradingOrder& order) -> Outcome {
        const bool drafted = order.state == 0;
        const bool own_draft = drafted && order.create_uid == member.user_id;
        // With approve_all or the kind's delete code, documents up to state 1 may be voided.
        const bool by_code = holds_any(member, {approve_all, kind_code(kind, "delete")}) && order.state <= 1;
        if (!member.holds_all() && !own_draft && !by_code) return denied();
        // A second gate: besides the state rule, the member must own the document or hold
        // delete_all or approve_all.
        if (!member.holds_all() && !owns(order, member) && !holds_any(member, {delete_all, approve_all})) return denied();
        if (stocked(order)) return Refusal{"INVALID_STATE", "请先撤销出入库"};
        if (order.onsettle_money() != 0 || !order.settlement.orders_ids.empty()) return Refusal{"INVALID_STATE", "请先作废结算单"};
        order.voided = true;
        // The reservation id is captured inside the change so it can be recounted after the step
        // succeeds, listeners included.
        reservation = order.prepare_id;
        return done();
    });
    if (voided && !reservation.empty()) count_taken(scope, reservation);
    return voided;
}

Outcome update_order(const Scope& scope, const Listeners& listeners, const Kind& kind, std::string_view id, const json& updates) {
    const auto& member = *scope.membership;
    return step(scope, listeners, kind, id, [&](TradingOrder& order) -> Outcome {
        if (!kind.delivers) return denied();
        if (order.state >= 9) return Refusal{"INVALID_STATE", "已完成的单据不能修改"};
        if (!updates.is_array() || updates.empty()) return Refusal{"INVALID_PARAM", "缺少更新内容"};
        const bool remarks_allowed =
            member.holds_all() || order.create_uid == member.user_id || holds_any(member, {kind_code(kind, "approve"), approve_all});
        // Updates apply in order to the same in-memory order. A refusal part way through discards
        // the earlier ones too, since nothing has been written yet.
        for (const auto& update : updates) {
            const std::string type = text_field(update, "type");
            if (type == "deliver") {
                if (!member.holds(kind_code(kind, "deliver"))) return denied();
                const auto deliver_type = update.contains("deliverType") ? integer_value(update["deliverType"]) : std::nullopt;
                // Delivery types 0 through 3 are accepted.
                if (!deliver_type || *deliver_type < 0 || *deliver_type > 3) return Refusal{"INVALID_PARAM", "发货方式不正确"};
                auto date = document_date(update.value("deliverDate", json()), "发货日期", scope.now_ms);
                if (!date) return date.refusal();
                order.deliver_type = *deliver_type;
                // With no date given, delivery is dated now.
                order.deliver_date = date->value_or(scope.now_ms);
                json address = object_field(update, "bizInfo");
                // The customer stays the document's: only the delivery address changes.
                address["_id"] = order.party.value("_id", order.party_id);
                address["name"] = order.party.value("name", "");
                order.party = std::move(address);
            } else if (type == "remark" || type == "createRemark") {
                if (!remarks_allowed) return denied();
                const std::string remark = text_field(update, "remark");
                if (auto checked = check_text(remark, type == "remark" ? "订单备注" : "内部备注"); !checked) return checked;
                (type == "remark" ? order.remark : order.create_remark) = remark;
            } else {
                return Refusal{"INVALID_PARAM", "不支持的更新类型：" + type};
            }
        }
        return done();
    });
}

}  // namespace cloud::documents
