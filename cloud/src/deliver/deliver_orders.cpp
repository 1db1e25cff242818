/*
 * Creates, updates, approves, completes, lists and removes a company's delivery orders. New orders
 * start in state 0 with the next "deliver" number. Approval moves an order to 1 and completion to
 * 9. Updates and state steps load the order through visible_deliver, check a rule from
 * deliver_rules, then rewrite the whole row with write_deliver. Orders made from sales orders are
 * linked first, and the form then cannot override the linked receiver and goods.
 */
#include "cloud/deliver/deliver_orders.hpp"

#include "sales_source.hpp"
#include "cloud/crypto/random.hpp"
#include "cloud/deliver/contact_block.hpp"
#include "cloud/deliver/deliver_input.hpp"
#include "cloud/deliver/deliver_rules.hpp"
#include "cloud/domain/document_fields.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/run.hpp"
#include "cloud/numbering/bill_numbers.hpp"

namespace cloud::deliver {
namespace {

using nlohmann::json;

constexpr std::string_view bill_type = "deliver";
constexpr std::string_view express_record = "express-record";

const list::Entity deliver_entity{.table = "deliver_orders b",
                                  .company_column = "b.company_id",
                                  .columns = "b.id AS _id",
                                  .keyword_columns = {"b.orders_no", "b.rel_no", "b.goods_name", "b.express_no"},
                                  .state_column = "b.state",
                                  .date_column = "b.orders_date",
                                  .sort_columns = {{"orders_date", "b.orders_date"}, {"create_time", "b.create_time"}},
                                  .default_order = "b.create_time DESC, b.id DESC"};

// Asked for by ids: "+" keeps the planner off the company indexes, which it would
// walk in list order over every document; each id and source order is looked up instead.
const list::Entity deliver_by_ids = [] {
    auto entity = deliver_entity;
    entity.company_column = "+b.company_id";
    return entity;
}();

Refusal denied() { return {"PERMISSION_DENIED", "你的用户不具有此操作权限"}; }
Refusal missing() { return {"NOT_FOUND", "单据不存在"}; }

std::vector<db::Value> texts_of(const json& list) {
    std::vector<db::Value> values;
    // A non-array counts as empty, and blank or non-string ids are dropped, so a malformed
    // ordersIds falls back to the normal list.
    for (const auto& item : list.is_array() ? list : json::array()) {
        if (item.is_string() && !item.get_ref<const std::string&>().empty()) values.emplace_back(item.get<std::string>());
    }
    return values;
}

// A new document in state 0 with the next "deliver" number and the caller as creator.
Result<DeliverOrder> new_document(const Scope& scope) {
    const auto issued = numbering::next_number(scope.db, scope.company_id, bill_type, scope.now_ms);
    // A numbering error becomes an INVALID_PARAM refusal, and no document is made.
    if (!issued.error.empty()) return Refusal{"INVALID_PARAM", issued.error};
    DeliverOrder order;
    order.id = crypto::new_id();
    order.orders_no = issued.number;
    order.orders_date = scope.now_ms;
    order.create_uid = scope.user_id;
    order.create_uname = scope.membership->name;
    order.create_time = scope.now_ms;
    order.update_time = scope.now_ms;
    return order;
}

Result<std::string> create(const Scope& scope, const json& data, bool from_order) {
    const auto& member = *scope.membership;
    // Creating needs the create permission. A document made from an order may rely on the
    // sales-deliver permission instead.
    if (!member.holds(codes::create) && !(from_order && member.holds(codes::sales_deliver))) return denied();
    auto order = new_document(scope);
    if (!order) return order.refusal();
    if (from_order) {
        auto linked = link_sales_order(scope, std::move(*order), text_field(data, "rel_id"));
        if (!linked) return linked.refusal();
        // The receiver and goods are the order's, whatever the form sent.
        json form = data;
        // With these keys erased, sent() treats them as absent, so merge_form keeps the values set
        // by link_sales_order.
        for (const char* key : {"rec_man", "goods_name", "rel_no"}) form.erase(key);
        auto merged = merge_form(scope, std::move(*linked), form);
        if (!merged) return merged.refusal();
        order = std::move(*merged);
    } else {
        auto merged = merge_form(scope, std::move(*order), data);
        if (!merged) return merged.refusal();
        // Only the standalone path checks completeness; linked orders skip check_complete here and
        // in update.
        if (auto complete = check_complete(*merged); !complete) return complete.refusal();
        order = std::move(*merged);
    }
    write_deliver(scope.db, scope.company_id, *order, false);
    return order->id;
}

Result<std::string> update(const Scope& scope, std::string_view id, const json& data) {
    auto stored = visible_deliver(scope, id);
    if (!stored) return stored.refusal();
    // may_edit is false both for closed documents and for missing rights; state 2 or above is
    // reported as INVALID_STATE, anything else as denied.
    if (!may_edit(*stored, *scope.membership)) return stored->state >= 2 ? Refusal{"INVALID_STATE", "该单据已不能修改"} : denied();
    auto merged = merge_form(scope, *stored, data);
    if (!merged) return merged.refusal();
    if (merged->rel_id.empty()) {
        if (auto complete = check_complete(*merged); !complete) return complete.refusal();
    }
    merged->update_time = scope.now_ms;
    write_deliver(scope.db, scope.company_id, *merged, true);
    return merged->id;
}

// Loads a visible order and lets change modify it or refuse. Only on success are update_time
// stamped and the row rewritten, so a refusal leaves the stored row untouched.
template <typename Step>
Outcome step(const Scope& scope, std::string_view id, Step change) {
    auto order = visible_deliver(scope, id);
    if (!order) return order.refusal();
    if (auto changed = change(*order); !changed) return changed;
    order->update_time = scope.now_ms;
    write_deliver(scope.db, scope.company_id, *order, true);
    return done();
}

}  // namespace

Result<std::string> save_deliver(const Scope& scope, std::string_view id, const json& data, std::string_view from) {
    // A non-empty id always updates; from matters only when creating.
    if (!id.empty()) return update(scope, id, data);
    return create(scope, data, from == express_record);
}

Outcome approve_deliver(const Scope& scope, std::string_view id) {
    return step(scope, id, [&](DeliverOrder& order) -> Outcome {
        // State is checked before permission, so an approved order answers INVALID_STATE even to a
        // non-approver.
        if (order.state != 0) return Refusal{"INVALID_STATE", "单据已审核"};
        if (!may_approve(order, *scope.membership)) return denied();
        order.state = 1;
        order.approved_name = scope.membership->name;
        return done();
    });
}

Outcome complete_deliver(const Scope& scope, std::string_view id) {
    return step(scope, id, [&](DeliverOrder& order) -> Outcome {
        // State 0 is refused here, so an order must be approved before it can complete.
        if (order.state != 1) return Refusal{"INVALID_STATE", "只有待发货的单据可以完成"};
        if (!may_complete(order, *scope.membership)) return denied();
        order.state = 9;
        return done();
    });
}

Result<DeliverOrder> visible_deliver(const Scope& scope, std::string_view id) {
    auto order = load_deliver(scope.db, scope.company_id, id);
    // A hidden order answers NOT_FOUND just like a missing one, so callers cannot tell them apart.
    if (!order || !sees(*order, *scope.membership)) return missing();
    return std::move(*order);
}

json list_delivers(const Scope& scope, const json& request) {
    const auto ids = texts_of(request.is_object() ? request.value("ordersIds", json()) : json());
    list::Query query{ids.empty() ? deliver_entity : deliver_by_ids, scope.company_id, request};
    const auto& member = *scope.membership;
    // Members without query_all see only the orders they created.
    if (!member.holds(query_all)) query.where("b.create_uid = ?", {member.user_id});
    if (!ids.empty()) {
        std::string marks;
        // Builds one placeholder per id, e.g. three ids give "?,?,?". The values run ids, then the
        // company id, then ids again, matching the first IN list, the company placeholder and the
        // second IN list in order.
        for (std::size_t i = 0; i < ids.size(); ++i) marks += i ? ",?" : "?";
        auto values = ids;
        values.emplace_back(std::string{scope.company_id});
        values.insert(values.end(), ids.begin(), ids.end());
        query.where("(b.id IN (" + marks + ") OR (b.company_id = ? AND b.rel_id IN (" + marks + ")))", values);
    }
    auto result = list::run(scope.db, query);
    json rows = json::array();
    for (const auto& row : result.rows) {
        // Each listed id is loaded again as a full order; rows that no longer load are dropped
        // from the page.
        if (auto order = load_deliver(scope.db, scope.company_id, row["_id"].get<std::string>())) rows.push_back(deliver_json(*order));
    }
    result.rows = std::move(rows);
    return list::answer(result, query);
}

// Only loads the order and checks the void permission; nothing is deleted here.
Result<DeliverOrder> check_void(const Scope& scope, std::string_view id) {
    auto order = visible_deliver(scope, id);
    if (!order) return order.refusal();
    if (!may_void(*order, *scope.membership)) return denied();
    return order;
}

void remove_deliver(const Scope& scope, const DeliverOrder& current) {
    // The company id in the condition limits the delete to the caller's company.
    scope.db.run("DELETE FROM deliver_orders WHERE id = ? AND company_id = ?", current.id, scope.company_id);
}

Result<std::vector<std::string>> create_from_orders(const Scope& scope, const json& datas, std::string_view type) {
    if (type != sales_kind) return Refusal{"INVALID_PARAM", "不支持的单据类型"};
    if (!datas.is_array() || datas.empty()) return Refusal{"INVALID_PARAM", "请选择要发货的订单"};
    std::vector<std::string> ids;
    // Each order is written before the next item is checked. A later refusal returns only the
    // refusal, not the ids already written.
    for (const auto& item : datas) {
        auto order = new_document(scope);
        if (!order) return order.refusal();
        auto linked = link_sales_order(scope, std::move(*order), text_field(item, "ordersId"));
        if (!linked) return linked.refusal();
        const std::string label = "订单【" + linked->rel_no + "】";
        // The receiver block must be complete, and its name is then replaced with the name from
        // the linked order's receiver.
        auto receiver = read_contact(object_field(item, "bizInfo"), label + "收件信息", true);
        if (!receiver) return receiver.refusal();
        (*receiver)["name"] = linked->rec_man.value("name", "");
        linked->rec_man = std::move(*receiver);
        auto date = document_date(item.value("deliverDate", json()), label + "发货日期", scope.now_ms);
        if (!date) return date.refusal();
        // A missing delivery date falls back to the current time.
        linked->orders_date = date->value_or(scope.now_ms);
        linked->remark = text_field(item, "remark");
        if (auto checked = check_text(linked->remark, label + "备注", 200); !checked) return checked.refusal();
        write_deliver(scope.db, scope.company_id, *linked, false);
        ids.push_back(linked->id);
    }
    return ids;
}

}  // namespace cloud::deliver
