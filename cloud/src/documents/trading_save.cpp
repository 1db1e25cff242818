#include "cloud/documents/trading_save.hpp"

#include <algorithm>
#include <optional>

#include "cloud/crypto/random.hpp"
#include "cloud/documents/line_cost.hpp"
#include "cloud/documents/reservations.hpp"
#include "cloud/documents/trading_access.hpp"
#include "cloud/documents/trading_lines.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/query.hpp"
#include "cloud/money/arithmetic.hpp"
#include "cloud/money/wire.hpp"
#include "cloud/numbering/bill_numbers.hpp"

namespace cloud::documents {
namespace {

using nlohmann::json;

Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }

// The document screens' edit rule: the creator or an administrator while
// drafted, an approver up to approved.
bool may_edit(const TradingOrder& order, const Kind& kind, const Membership& member) {
    if (order.state >= 9) return false;
    const bool self_or_admin = member.holds_all() || (!order.create_uid.empty() && order.create_uid == member.user_id);
    if (self_or_admin && order.state < 1) return true;
    return holds_any(member, {kind_code(kind, "approve"), approve_all}) && order.state <= 1;
}

struct Party {
    std::string id;
    json snapshot;
    std::string search;
};

Result<Party> read_party(const Scope& scope, const Kind& kind, const json& data) {
    std::string id = text_field(data, kind.customer ? "store_id" : "supplier_id");
    if (id.empty() && kind.customer) id = text_field(data, "receiver_id");
    if (id.empty()) return invalid(kind.customer ? "请选择客户" : "请选择供应商");
    auto row = scope.db.query("SELECT name, state, initials FROM parties WHERE id = ? AND company_id = ? AND kind = ?", id,
                              scope.company_id, kind.customer ? 1 : 2);
    if (!row.next()) return invalid(kind.customer ? "客户不存在" : "供应商不存在");
    if (row.integer(1) != 1) return invalid((kind.customer ? "客户已停用：" : "供应商已停用：") + row.text(0));
    json snapshot = object_field(data, kind.customer ? "store" : "supplier");
    if (snapshot.empty() && kind.customer) snapshot = object_field(data, "receiver");
    snapshot["_id"] = id;
    snapshot["name"] = row.text(0);
    return Party{id, std::move(snapshot), row.text(0) + "\x1f" + row.text(2)};
}

// Lines already stocked stay as they are: same goods, variant and unit,
// never below the stocked quantity. Kept lines keep their id and count.
Outcome carry_stocked(const std::vector<TradingLine>& stored, std::vector<TradingLine>& lines) {
    for (auto& line : lines) {
        const auto before = std::find_if(stored.begin(), stored.end(), [&](const auto& old) { return old.line_id == line.line_id; });
        if (line.line_id.empty() || before == stored.end()) {
            line.line_id = crypto::new_id();
            continue;
        }
        line.stock_cnt = before->stock_cnt;
        if (before->stock_cnt == 0) continue;
        if (line.goods_id != before->goods_id || line.goods_sku_id != before->goods_sku_id || line.goods_unit != before->goods_unit) {
            return invalid("已出入库的商品行不能修改商品、规格或单位");
        }
        const bool same_sign = (line.goods_cnt < 0) == (before->stock_cnt < 0);
        if (!same_sign || std::llabs(line.goods_cnt) < std::llabs(before->stock_cnt)) return invalid("商品数量不能少于已出入库数量");
    }
    for (const auto& old : stored) {
        if (old.stock_cnt == 0) continue;
        const bool kept = std::any_of(lines.begin(), lines.end(), [&](const auto& line) { return line.line_id == old.line_id; });
        if (!kept) return invalid("已出入库的商品行不能删除");
    }
    return done();
}

bool stocked(const TradingOrder& order) {
    return std::any_of(order.lines.begin(), order.lines.end(), [](const auto& line) { return line.stock_cnt != 0; });
}

// A reservation some sales order was made from: its lines keep their counts.
bool was_taken(const TradingOrder& order) {
    return std::any_of(order.lines.begin(), order.lines.end(), [](const auto& line) { return line.data.contains("sales_goods_cnt"); });
}

bool settled(const TradingOrder& order) { return order.onsettle_money() != 0 || !order.settlement.orders_ids.empty(); }

// A sent header figure must be the cloud's within one rounding step.
template <typename Figure>
Outcome check_sent(const json& data, std::string_view name, std::int64_t computed, std::string_view label) {
    const auto found = data.find(name);
    if (found == data.end() || found->is_null()) return done();
    auto sent = money::read<Figure>(*found, label);
    if (!sent) return sent.refusal();
    if (!money::agrees(*sent, Figure{computed})) return invalid(std::string{label} + "与商品明细不符");
    return done();
}

Result<std::int64_t> header_money(const json& data, std::string_view name, std::string_view label) {
    const auto found = data.find(name);
    if (found == data.end() || found->is_null() || *found == "") return 0;
    auto figure = money::read<money::Amount>(*found, label);
    if (!figure) return figure.refusal();
    return figure->units;
}

Outcome sum_figures(TradingOrder& order, const json& data) {
    order.goods_total_count = 0;
    order.goods_original_money = 0;
    order.goods_total_money = 0;
    for (const auto& line : order.lines) {
        order.goods_total_count += line.goods_cnt;
        order.goods_total_money += line.total_money;
        order.goods_original_money += money::read<money::Amount>(line.data.value("total_ori_money", json(0)), "").value().units;
    }
    order.goods_discount_money = std::max<std::int64_t>(order.goods_original_money - order.goods_total_money, 0);
    auto fee = header_money(data, "orders_extend_fee", "其他费用");
    if (!fee) return fee.refusal();
    auto discount = header_money(data, "orders_discount_money", "整单优惠");
    if (!discount) return discount.refusal();
    if (*fee < 0) return invalid("其他费用不能小于0");
    if (*discount < 0 || *discount > std::max<std::int64_t>(order.goods_total_money, 0)) return invalid("整单优惠不能小于0或大于商品金额");
    order.orders_extend_fee = *fee;
    order.orders_discount_money = *discount;
    order.orders_total_money = order.goods_total_money + *fee - *discount;
    for (const auto& outcome : {check_sent<money::Quantity>(data, "goods_total_count", order.goods_total_count, "商品数量"),
                                check_sent<money::Amount>(data, "goods_original_money", order.goods_original_money, "商品原价金额"),
                                check_sent<money::Amount>(data, "goods_discount_money", order.goods_discount_money, "商品优惠金额"),
                                check_sent<money::Amount>(data, "goods_total_money", order.goods_total_money, "商品金额"),
                                check_sent<money::Amount>(data, "orders_total_money", order.orders_total_money, "订单金额")}) {
        if (!outcome) return outcome;
    }
    return done();
}

// Administrators choose the salesman; everyone else sells as themself.
Outcome set_salesman(const Scope& scope, TradingOrder& order, const json& data, bool creating) {
    const auto& member = *scope.membership;
    if (!member.holds_all()) {
        if (creating) order.create_mid = member.member_id, order.create_mname = member.name;
        return done();
    }
    std::string mid = text_field(data, "create_mid");
    if (mid.empty()) mid = text_field(data, "sale_manid");
    if (mid.empty()) {
        order.create_mid.clear();
        order.create_mname.clear();
        return done();
    }
    auto row = scope.db.query("SELECT name FROM members WHERE id = ? AND company_id = ? AND state = 1", mid, scope.company_id);
    if (!row.next()) return invalid("业务员不存在");
    order.create_mid = mid;
    order.create_mname = row.text(0);
    return done();
}

void take_texts(TradingOrder& order, const Kind& kind, const json& data, std::int64_t now_ms) {
    order.remark = text_field(data, "remark");
    if (order.remark.empty()) order.remark = text_field(data, "orders_remark");
    const auto date = data.contains("orders_date") ? list::integer_value(data["orders_date"]) : std::nullopt;
    order.orders_date = date.value_or(order.orders_date ? order.orders_date : now_ms);
    if (kind.delivers) {
        order.create_remark = text_field(data, "create_remark");
        const auto deliver_type = data.contains("deliver_type") ? list::integer_value(data["deliver_type"]) : std::nullopt;
        order.deliver_type = std::clamp<std::int64_t>(deliver_type.value_or(0), 0, 3);
        const auto deliver_date = data.contains("deliver_date") ? list::integer_value(data["deliver_date"]) : std::nullopt;
        order.deliver_date = deliver_date.value_or(now_ms);
        if (order.prepare_id.empty()) order.prepare_id = text_field(data, "prepare_id");
        const auto fees = data.find("orders_extend_fees");
        order.extra["orders_extend_fees"] = fees != data.end() && fees->is_array() ? *fees : json::array();
    }
    if (!kind.undo_later_steps) {
        const auto reason = data.contains("reason_type") ? list::integer_value(data["reason_type"]) : std::nullopt;
        order.reason_type = reason.value_or(0);
        order.reason_content = text_field(data, "reason_content");
    }
}

}  // namespace

Result<std::string> save_order(const Scope& scope, const Listeners& listeners, const Kind& kind, std::string_view orders_id,
                               const json& data) {
    const auto& member = *scope.membership;
    std::optional<TradingOrder> stored;
    if (!orders_id.empty()) {
        stored = load_order(scope.db, scope.company_id, orders_id);
        if (!stored || stored->kind != kind.key || !sees(*stored, member)) return missing();
        if (stored->voided) return invalid("单据已作废");
        if (!may_edit(*stored, kind, member)) return Refusal{"PERMISSION_DENIED", "当前状态或权限不允许修改该单据"};
    }
    TradingOrder order = stored ? *stored : TradingOrder{};
    auto party = read_party(scope, kind, data);
    if (!party) return party.refusal();
    if (stored && party->id != stored->party_id && (stocked(*stored) || settled(*stored))) {
        return invalid("已出入库或结算的单据不能更换往来单位");
    }
    order.party_id = party->id;
    order.party = std::move(party->snapshot);
    order.party_search = std::move(party->search);
    auto lines = read_lines(scope, total_rule(scope.db, scope.company_id, kind.layout), data.value("orders_goods", json()));
    if (!lines) return lines.refusal();
    if (lines->empty()) return invalid("商品清单为空");
    if (auto carried = carry_stocked(stored ? stored->lines : std::vector<TradingLine>{}, *lines); !carried) return carried.refusal();
    order.lines = std::move(*lines);
    record_line_costs(scope, kind, order.lines);
    order.has_trace = std::any_of(order.lines.begin(), order.lines.end(), [](const auto& line) { return line.trace_type > 0; });
    if (auto summed = sum_figures(order, data); !summed) return summed.refusal();
    if (stored && order.orders_total_money < order.onsettle_money()) return invalid("单据金额不能低于已结算金额");
    if (kind.customer) {
        if (auto salesman = set_salesman(scope, order, data, !stored); !salesman) return salesman.refusal();
    }
    take_texts(order, kind, data, scope.now_ms);
    // Checked when first named: a later void of the reservation leaves its orders editable.
    if (!stored || stored->prepare_id != order.prepare_id) {
        if (auto reserved = check_reservation(scope, order); !reserved) return reserved.refusal();
    }
    order.update_time = scope.now_ms;
    if (!stored) {
        const auto issued = numbering::assign_number(scope.db, scope.company_id, kind.key, text_field(data, "orders_no"), scope.now_ms);
        if (!issued.error.empty()) return invalid(issued.error);
        order.id = crypto::new_id();
        order.kind = std::string{kind.key};
        order.orders_no = issued.number;
        order.create_uid = scope.user_id;
        order.create_uname = member.name;
        order.create_time = scope.now_ms;
    }
    write_order(scope.db, scope.company_id, order, stored.has_value());
    if (!order.prepare_id.empty()) count_taken(scope, order.prepare_id);
    if (stored && was_taken(*stored)) count_taken(scope, order.id);
    if (auto heard = tell_listeners(scope, listeners, kind, order); !heard) return heard.refusal();
    return order.id;
}

}  // namespace cloud::documents
