// Saving a receipt, payment, charge-off or daily voucher: the rules of its
// type, then its effects on documents and the party in the same
// transaction. The account waits for approval.
#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "settle_access.hpp"
#include "settle_books.hpp"
#include "settle_input.hpp"
#include "cloud/crypto/random.hpp"
#include "cloud/documents/trading_record.hpp"
#include "cloud/numbering/bill_numbers.hpp"
#include "cloud/parties/party_kind.hpp"
#include "cloud/settlement/fund_accounts.hpp"
#include "cloud/settlement/settle_orders.hpp"

namespace cloud::settlement {
namespace {

using nlohmann::json;

// A refund document kind is the orders kind with "-refund" appended.
std::string refund_kind(std::string_view orders_kind) { return std::string{orders_kind} + "-refund"; }

// The party's stored name; kind 3 is a member of the company. A customer
// the member may not see is as good as missing.
Result<std::string> party_name(const Scope& scope, int biz_type, const std::string& biz_id) {
    // Members are matched by id and company only; parties must also have biz_type as their kind.
    auto row = biz_type == 3 ? scope.db.query("SELECT name FROM members WHERE id = ? AND company_id = ?", biz_id, scope.company_id)
                             : scope.db.query("SELECT name FROM parties WHERE id = ? AND company_id = ? AND kind = ?", biz_id,
                                              scope.company_id, biz_type);
    // Kind 3 skips the visibility check; any other kind must pass sees_party.
    const bool seen = biz_type == 3 || parties::sees_party(scope, static_cast<parties::Kind>(biz_type), biz_id);
    // A missing row and an unseen party give the same refusal, worded by biz_type.
    if (!row.next() || !seen) return invalid(biz_type == 1 ? "客户不存在" : biz_type == 2 ? "供应商不存在" : "往来单位不存在");
    return row.text(0);
}

Outcome place_party(const Scope& scope, const SettleInput& input, SettleRecord& record) {
    // party 0 lets the type take any party or none: without a biz_id the party step is skipped,
    // and a given one must be kind 1 to 3. Any other value fixes the kind required.
    const int wanted = input.type->party;
    if (wanted == 0 && input.biz_id.empty()) return done();
    if (wanted != 0 && input.biz_type != wanted) return invalid("往来单位类型与结算类型不符");
    if (wanted == 0 && (input.biz_type < 1 || input.biz_type > 3)) return invalid("往来单位类型不正确");
    if (input.biz_id.empty()) return invalid(wanted == 2 ? "请选择供应商" : "请选择客户");
    auto name = party_name(scope, input.biz_type, input.biz_id);
    if (!name) return name.refusal();
    record.biz_type = input.biz_type;
    record.biz_id = input.biz_id;
    record.biz_name = *name;
    return done();
}

Outcome place_account(const Scope& scope, const SettleInput& input, SettleRecord& record) {
    // The record keeps the resolved account's code and name, not the id as sent.
    auto account = enabled_account(scope, input.account_id, "账户");
    if (!account) return account.refusal();
    record.account_id = account->code;
    record.account_name = account->name;
    // account_sign orients actual_money, and the result lands on exactly one side; for example,
    // sign -1 with 5000 gives account_in 0 and account_out 5000.
    const std::int64_t net = input.type->account_sign * input.actual_money;
    record.account_in = net > 0 ? net : 0;
    record.account_out = net < 0 ? -net : 0;
    return done();
}

// Each item a live, approved document of the party of an allowed kind,
// named once, settling within its open amount and with its sign.
Outcome place_items(const Scope& scope, const SettleInput& input, const std::set<std::string>& kinds, SettleRecord& record) {
    std::vector<std::string> ids;
    for (const auto& item : input.items) ids.push_back(item.orders_id);
    std::unordered_map<std::string, documents::TradingOrder> headers;
    // Headers load in one batch keyed by id; ids that do not load fall through to the not-found
    // refusal.
    for (auto& order : documents::load_headers(scope.db, scope.company_id, ids)) headers.emplace(order.id, std::move(order));
    std::unordered_set<std::string> seen;
    for (const auto& sent : input.items) {
        const auto found = headers.find(sent.orders_id);
        // The sent type must equal the stored kind and also be one of `kinds`.
        if (found == headers.end() || found->second.voided || found->second.kind != sent.orders_type ||
            !kinds.contains(found->second.kind)) {
            return invalid("结算单据不存在或类型不符：" + sent.orders_id);
        }
        const auto& order = found->second;
        if (order.state < 1) return invalid("单据未审核，不能结算：" + order.orders_no);
        // record.biz_id must already be set by place_party, so party placement has to run before
        // the type rules.
        if (order.party_id != record.biz_id) return invalid("单据不属于该往来单位：" + order.orders_no);
        if (!seen.insert(order.id).second) return invalid("单据重复结算：" + order.orders_no);
        // The open amount may be negative. The settled amount must share its sign and not exceed
        // it in size, so an open -300 allows -1 through -300.
        const std::int64_t open = order.unsettle_money();
        const bool same_sign = (sent.settle_money < 0) == (open < 0);
        if (sent.settle_money == 0) return invalid("结算金额不能为0：" + order.orders_no);
        if (!same_sign || std::llabs(sent.settle_money) > std::llabs(open)) return invalid("结算金额超过单据未结金额：" + order.orders_no);
        SettleItem item;
        item.orders_id = order.id;
        item.orders_type = order.kind;
        item.orders_no = order.orders_no;
        item.orders_date = order.orders_date;
        item.orders_goods_cnt = order.goods_total_count;
        item.orders_total_money = order.orders_total_money;
        item.unsettle_money = open;
        item.settle_money = sent.settle_money;
        // The record's date becomes the item's applied time.
        item.applied_time = record.orders_date;
        item.remark = sent.remark;
        record.items.push_back(std::move(item));
    }
    return done();
}

// The discount over the positive items in proportion, rounded by largest
// remainder (ties in list order), so the shares add up to it exactly.
void spread_discount(std::vector<SettleItem>& items, std::int64_t discount) {
    // The positive total, and each discount-times-amount product below, are held in 128 bits so
    // they cannot overflow.
    __int128 positive = 0;
    for (const auto& item : items) positive += std::max<std::int64_t>(item.settle_money, 0);
    // No discount, or no positive item, leaves every share at 0.
    if (discount == 0 || positive == 0) return;
    std::int64_t given = 0;
    std::vector<std::pair<__int128, std::size_t>> remainders;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Zero and negative items take no discount.
        if (items[i].settle_money <= 0) continue;
        const __int128 scaled = static_cast<__int128>(discount) * items[i].settle_money;
        items[i].discount_money = static_cast<std::int64_t>(scaled / positive);
        given += items[i].discount_money;
        remainders.emplace_back(scaled % positive, i);
    }
    std::stable_sort(remainders.begin(), remainders.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Floor shares fall short by fewer units than there are positive items, and one unit each goes
    // to the largest remainders. For example, discount 10 over 1, 1, 1 floors to 3, 3, 3 with
    // remainders 1, 1, 1, so the first item ends with 4.
    for (std::size_t k = 0; given < discount; ++k, ++given) ++items[remainders[k].second].discount_money;
}

// An empty side sums every item; otherwise only items of that side are summed.
std::int64_t sum_of(const std::vector<SettleItem>& items, std::string_view side = {}) {
    std::int64_t sum = 0;
    for (const auto& item : items) {
        if (side.empty() || item.side == side) sum += item.settle_money;
    }
    return sum;
}

Outcome receipt_rules(const Scope& scope, const SettleInput& input, SettleRecord& record) {
    // Receipts and payments, advances included, always need an enabled account.
    if (auto account = place_account(scope, input, record); !account) return account;
    if (input.type->advance) {
        if (!input.items.empty()) return invalid("预收预付款不能包含结算单据");
        if (input.discount_money != 0) return invalid("预收预付款不能有优惠金额");
        // An advance of nothing could never be applied and would wait forever.
        if (input.actual_money == 0) return invalid(input.type->kind == "payment" ? "实付金额必须大于0" : "实收金额必须大于0");
        return done();
    }
    if (input.items.empty()) return invalid("待结算订单不能为空");
    // A non-advance record may settle only documents of its type's own orders kind.
    if (auto placed = place_items(scope, input, {std::string{input.type->orders_type}}, record); !placed) return placed;
    const auto sum = sum_of(record.items);
    // A negative total is refused even if actual and discount would balance it.
    if (sum < 0) return invalid("当前待结订单结算总金额小于零，可以添加其他订单进行冲销");
    // The items must add up to actual plus discount; for example, items of 700 and 300 with actual
    // 980 need a discount of 20.
    if (sum != input.actual_money + input.discount_money) return invalid("结算金额(含优惠金额)必须与明细行结算总额一致");
    // The discount is spread only after the totals check, so the shares add up to exactly what was
    // sent.
    spread_discount(record.items, input.discount_money);
    return done();
}

Outcome chargeoff_rules(const Scope& scope, const SettleInput& input, SettleRecord& record) {
    // A charge-off moves no money, so neither an account nor a discount is allowed.
    if (!input.account_id.empty()) return invalid("核销单不涉及资金账户");
    if (input.discount_money != 0) return invalid("核销单不能有优惠金额");
    const std::string orders{input.type->orders_type};
    const std::string refunds = refund_kind(orders);
    // Both the orders kind and its refund kind are accepted, and they form the two sides.
    if (auto placed = place_items(scope, input, {orders, refunds}, record); !placed) return placed;
    for (auto& item : record.items) {
        if (item.settle_money <= 0) return invalid("核销金额必须大于0：" + item.orders_no);
        item.side = item.orders_type == refunds ? "refund" : "orders";
        // Each item is charged off for its whole settled amount.
        item.chargeoff_money = item.settle_money;
    }
    // Refund items move ahead of order items with each side's order kept, and the stored positions
    // follow this order.
    std::stable_partition(record.items.begin(), record.items.end(), [](const auto& item) { return item.side == "refund"; });
    const auto refunded = sum_of(record.items, "refund");
    // Both sides must be equal, positive and equal to actual_money; for example, refunds totalling
    // 200 against orders of 120 and 80, with actual 200.
    if (refunded <= 0 || refunded != sum_of(record.items, "orders") || refunded != input.actual_money) {
        return invalid("两侧单据核销金额必须相等且大于0");
    }
    return done();
}

Outcome voucher_rules(const Scope& scope, const SettleInput& input, SettleRecord& record) {
    if (auto account = place_account(scope, input, record); !account) return account;
    if (input.discount_money != 0) return invalid("收支单不能有优惠金额");
    if (!input.items.empty()) return invalid("收支单不能包含结算单据");
    // Only type 51 is worded and checked as income; every other voucher type here is treated as
    // expense.
    if (input.actual_money == 0) return invalid(input.type->value == 51 ? "收款金额必须大于0" : "支出金额必须大于0");
    // Type 51 needs a credit subject and any other type a debit one.
    const std::string direction = input.type->value == 51 ? "credit" : "debit";
    auto row =
        scope.db.query("SELECT name, direction, state, child FROM acc_subjects WHERE id = ? AND company_id = ? AND type = 'incomepay'",
                       input.subject_id, scope.company_id);
    if (!row.next()) return invalid("请选择收支科目");
    // The subject must have the expected direction and a state of 1.
    if (row.text(1) != direction || row.integer(2) != 1) return invalid("收支科目不可用：" + row.text(0));
    record.subject_id = input.subject_id;
    record.subject_name = row.text(0);
    // The subject's child flag decides whether detail rows are allowed at all.
    const bool itemised = row.integer(3) != 0;
    if (!itemised && !input.details.empty()) return invalid("该科目未启用子项，不能填写明细：" + record.subject_name);
    // Items are optional: an itemised voucher whose rows were all removed has none.
    if (itemised && !input.details.empty()) {
        std::int64_t sum = 0;
        for (const auto& detail : input.details) {
            sum += detail.amount;
            record.subject_list.push_back(
                {{"name", detail.name}, {"code", detail.code}, {"amount", detail.amount}, {"remark", detail.remark}});
        }
        // The rows must add up to actual_money exactly; zero-amount rows are kept and counted.
        if (sum != input.actual_money) return invalid("明细金额合计必须等于单据金额");
    }
    return done();
}

Outcome type_rules(const Scope& scope, const SettleInput& input, SettleRecord& record) {
    // Any kind other than chargeoff and dailyIncpay falls through to the receipt rules.
    if (record.kind == "chargeoff") return chargeoff_rules(scope, input, record);
    if (record.kind == "dailyIncpay") return voucher_rules(scope, input, record);
    return receipt_rules(scope, input, record);
}

}  // namespace

Result<std::string> create_record(const Scope& scope, const documents::Listeners& listeners, std::string_view kind, const json& data) {
    // Form is checked before anything is looked up or written.
    auto input = read_settle_input(kind, data, scope.now_ms);
    if (!input) return input.refusal();
    const auto& member = *scope.membership;
    SettleRecord record;
    record.id = crypto::new_id();
    record.kind = std::string{kind};
    record.settle_type = input->type->value;
    // Without a sent date, the record's date is now.
    record.orders_date = input->orders_date.value_or(scope.now_ms);
    record.actual_money = input->actual_money;
    record.discount_money = input->discount_money;
    record.remark = input->remark;
    record.vouchers = input->vouchers;
    record.create_uid = scope.user_id;
    record.create_mid = member.member_id;
    record.create_uname = member.name;
    record.create_time = record.update_time = scope.now_ms;
    // The party is placed before the type rules, because place_items compares each document's
    // party against record.biz_id.
    if (auto party = place_party(scope, *input, record); !party) return party.refusal();
    if (auto rules = type_rules(scope, *input, record); !rules) return rules.refusal();
    // Numbering runs only after every rule has passed, and a non-empty error refuses the save.
    const auto issued = numbering::assign_number(scope.db, scope.company_id, kind, input->orders_no, scope.now_ms);
    if (!issued.error.empty()) return invalid(issued.error);
    record.orders_no = issued.number;
    // Items are booked onto their documents before the header is inserted, and a refusal midway
    // returns without reaching insert_record.
    for (auto& item : record.items) {
        if (auto booked = book_item(scope, listeners, record, item); !booked) return booked.refusal();
    }
    // The header and its items are written only after every booking succeeded, and each item
    // carries the settle_state returned by book_item.
    insert_record(scope.db, scope.company_id, record);
    return record.id;
}

}  // namespace cloud::settlement
