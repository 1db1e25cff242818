// Receipts, payments, charge-offs and fund accounts through the actions:
// their effects on documents, accounts and party figures, exact voids,
// refusals that change nothing, and who may see and do what.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "trading_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

// Adds settlement helpers to the trading fixture: documents approved in one step, settlement
// payloads, a reader for account 10, and books, a text snapshot of the settlement figures. The
// snapshot lets a test check that a refusal or a void leaves the company exactly as before.
// Amounts pass through the actions in fen, while the stored figures read by count are ten times
// larger, so 10000 fen reads as 100000.
class SettlementActionsTest : public TradingFixture {
protected:
    // An approved document of `kind` totalling `fen`.
    std::string approved(const std::string& kind, double fen) {
        // Saves a one-line document whose line is line(1, fen) and approves it. A failed approval
        // is recorded, but the id is still returned.
        const auto id = saved(kind, document(kind, json::array({line(1, fen)})));
        EXPECT_TRUE(succeeded(as_owner(path(kind, "approvedOrders"), {{"ordersId", id}})));
        return id;
    }

    json order(const std::string& kind, const std::string& id) { return as_owner(path(kind, "getOrders"), {{"ordersId", id}})["data"]; }

    // Builds a settlement on account 10. Settle types 20, 21 and 40 face the fixture supplier with
    // biz_type 2, and every other type faces the customer with biz_type 1. For example, type 10
    // with one sales item settles the customer, and type 40 with no items is a supplier advance.
    json receipt(int type, double actual, double discount, const json& items) const {
        const bool customer = type != 21 && type != 20 && type != 40;
        return {{"settle_type", type},
                {"biz_type", customer ? 1 : 2},
                {"biz_id", customer ? customer_id : supplier_id},
                {"account_id", "10"},
                {"actual_money", actual},
                {"discount_money", discount},
                {"orders_list", items},
                {"orders_no", ""}};
    }

    static json item(const std::string& id, const std::string& kind, double fen) {
        return {{"orders_id", id}, {"orders_type", kind}, {"settle_money", fen}};
    }

    json create(const std::string& area, const json& data) { return as_owner("finance/" + area + "/createOrders", {{"data", data}}); }

    // The account "10" as an administrator sees it.
    json wechat() {
        for (const auto& account : rows(as_owner("finance/account/listAccount", {{"showBalance", true}}))) {
            if (account["code"] == "10") return account;
        }
        return {};
    }

    // Saves an income-or-pay subject whose name suffix, code and direction are all the given
    // direction string, and returns its id.
    std::string subject(const std::string& direction) {
        return as_owner(
            "finance/subject/saveSubject",
            {{"id", ""},
             {"data", {{"type", "incomepay"}, {"name", "杂项" + direction}, {"code", direction}, {"direction", direction}}}})["data"];
    }

    // Reads current_arrears in the stored scale, so 10000 fen of arrears reads 100000.
    std::int64_t arrears(const std::string& party) { return count("SELECT current_arrears FROM parties WHERE id = '" + party + "'"); }

    // Every settlement figure of the company and the live records, to compare before and after.
    std::string books() {
        return store
            ->read([&](db::Connection& db) {
                std::string text;
                for (const char* sql :
                     {"SELECT id, settle_state, settle_money, settle_discount_money, settle_chargeoff_money, settle_orders_ids FROM "
                      "trading_orders ORDER BY id",
                      "SELECT code, receipts, payments FROM fund_accounts ORDER BY code",
                      "SELECT id, current_arrears, arrears_balance, total_opend, total_settled FROM parties ORDER BY id",
                      "SELECT COUNT(*) FROM settle_orders WHERE voided = 0"}) {
                    auto row = db.query(sql);
                    while (row.next()) {
                        for (int c = 0; c < row.column_count(); ++c) text += row.text(c) + "|";
                        text += "\n";
                    }
                }
                return text;
            })
            .value_or(std::string{});
    }
};

TEST_F(SettlementActionsTest, ReceiptWithDiscountSettlesTheOrderAndItsVoidRestoresEverything) {
    const auto sales = approved("sales", 10000);
    const auto before = books();
    // The approved 10000 fen document sits as 100000 in the stored scale.
    EXPECT_EQ(arrears(customer_id), 100000);
    // 8000 paid plus 2000 discount covers the 10000 document exactly. The document becomes fully
    // settled (state 9) with nothing left open.
    const auto saved = create("receipt", receipt(10, 8000, 2000, json::array({item(sales, "sales", 10000)})));
    ASSERT_TRUE(succeeded(saved)) << saved.dump();
    const auto settled = order("sales", sales);
    EXPECT_EQ(settled["settle_state"], 9);
    EXPECT_EQ(settled["settle_money"], 8000);
    EXPECT_EQ(settled["settle_discount_money"], 2000);
    EXPECT_EQ(settled["unsettle_money"], 0);
    EXPECT_EQ(wechat()["balance"], 0) << "the account waits for approval";
    // The customer's arrears clear as soon as the receipt is saved, before any approval moves the
    // account.
    EXPECT_EQ(arrears(customer_id), 0);
    const auto read = as_owner("finance/receipt/getOrders", {{"ordersId", saved["data"]}})["data"];
    EXPECT_EQ(read["orders_list"][0]["discount_money"], 2000);
    EXPECT_EQ(read["orders_list"][0]["settle_state"], 9);
    EXPECT_EQ(read["biz_name"], "华联超市");
    // The document's settle_orders_ids lead back to the one receipt that settled it.
    const auto linked = rows(as_owner("finance/settle/listOrders", {{"ordersIds", settled["settle_orders_ids"]}}));
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_EQ(linked[0]["orders_type"], "receipt");

    ASSERT_TRUE(succeeded(as_owner("finance/receipt/deleteOrders", {{"ordersId", saved["data"]}})));
    // Voiding the unapproved receipt returns every figure in the snapshot to its earlier value,
    // document state and arrears included.
    EXPECT_EQ(books(), before);
    EXPECT_EQ(order("sales", sales)["settle_state"], 0);
    EXPECT_EQ(wechat()["balance"], 0);
    EXPECT_EQ(arrears(customer_id), 100000);
}

TEST_F(SettlementActionsTest, AnAccountMovesOnApprovalAndAVoidTakesBackOnlyWhatMoved) {
    // moved is the expected change in account 10's balance on approval: positive for money in,
    // negative for money out.
    struct Case {
        std::string area;
        json data;
        double moved;
    };
    // The approved documents are made while this list is built, before the loop runs, so each
    // before snapshot already contains them.
    const std::vector<Case> cases{
        {"receipt", receipt(10, 8000, 2000, json::array({item(approved("sales", 10000), "sales", 10000)})), 8000},
        {"payment", receipt(20, 5000, 0, json::array({item(approved("purchase", 5000), "purchase", 5000)})), -5000},
        {"dailyacc", {{"settle_type", 51}, {"subject_id", subject("credit")}, {"account_id", "10"}, {"actual_money", 1200}}, 1200},
        {"dailyacc", {{"settle_type", 50}, {"subject_id", subject("debit")}, {"account_id", "10"}, {"actual_money", 700}}, -700},
    };
    for (const auto& [area, data, moved] : cases) {
        const auto before = books();
        const double start = wechat()["balance"];
        const auto dropped = create(area, data);
        ASSERT_TRUE(succeeded(dropped)) << dropped.dump();
        // Saving alone never moves the account; only approval does, as the steps below show.
        EXPECT_EQ(wechat()["balance"], start) << area << ": saved";
        ASSERT_TRUE(succeeded(as_owner("finance/" + area + "/deleteOrders", {{"ordersId", dropped["data"]}})));
        // A void before approval leaves no trace in any figure.
        EXPECT_EQ(books(), before) << area << ": voided before approval";

        const auto saved = create(area, data);
        ASSERT_TRUE(succeeded(saved)) << saved.dump();
        EXPECT_EQ(wechat()["balance"], start) << area << ": saved";
        ASSERT_TRUE(succeeded(as_owner("finance/" + area + "/approvedOrders", {{"ordersId", saved["data"]}})));
        // For the receipt, the 8000 received moves the balance by 8000; the 2000 discount never
        // reaches the account.
        EXPECT_EQ(wechat()["balance"], start + moved) << area << ": approved";
        ASSERT_TRUE(succeeded(as_owner("finance/" + area + "/deleteOrders", {{"ordersId", saved["data"]}})));
        EXPECT_EQ(wechat()["balance"], start) << area << ": voided";
        // A void after approval takes back the movement and also restores every other figure.
        EXPECT_EQ(books(), before) << area;
    }
}

TEST_F(SettlementActionsTest, ApprovalBooksOntoAnAccountDisabledSinceSaving) {
    // The first account added after the presets gets code 20, which the receipt below names.
    const auto card = as_owner("finance/account/saveAccount", {{"id", ""}, {"data", {{"name", "工行卡"}}}})["data"];
    auto data = receipt(30, 5000, 0, json::array());
    data["account_id"] = "20";
    const auto saved = create("receipt", data);
    ASSERT_TRUE(succeeded(saved)) << saved.dump();
    // The account is disabled after the receipt is saved but before it is approved.
    ASSERT_TRUE(
        succeeded(as_owner("finance/account/saveAccount", {{"id", card}, {"data", {{"code", "20"}, {"name", "工行卡"}, {"state", 0}}}})));
    ASSERT_TRUE(succeeded(as_owner("finance/receipt/approvedOrders", {{"ordersId", saved["data"]}})));
    // Approval still books the 5000 fen, 50000 in the stored scale, onto the disabled account.
    EXPECT_EQ(count("SELECT receipts FROM fund_accounts WHERE code = '20'"), 50000);
}

TEST_F(SettlementActionsTest, AdvancesAndVouchersOfNothingAndFractionalFeePayersAreRefused) {
    const auto before = books();
    struct Case {
        std::string area;
        json data;
        std::string message;
    };
    const std::vector<Case> bases{
        {"receipt", receipt(30, 0, 0, json::array()), "实收金额必须大于0"},
        {"payment", receipt(40, 0, 0, json::array()), "实付金额必须大于0"},
        {"dailyacc", {{"settle_type", 51}, {"subject_id", subject("credit")}, {"account_id", "10"}}, "收款金额必须大于0"},
        {"dailyacc", {{"settle_type", 50}, {"subject_id", subject("debit")}, {"account_id", "10"}}, "支出金额必须大于0"},
    };
    for (const auto& [area, base, message] : bases) {
        // Each base is tried with zero, an empty string, null, and no amount at all. The empty
        // object only marks that the field is erased and not set again.
        for (const json& amount : {json(0), json(""), json(nullptr), json::object()}) {
            auto data = base;
            data.erase("actual_money");
            if (!amount.is_object()) data["actual_money"] = amount;
            EXPECT_EQ(create(area, data)["message"], message) << area << " " << data.dump();
        }
    }
    // A fractional payer code, a negative one and 1.5 are all refused.
    for (const double payer : {0.05, -0.1, 1.5}) {
        const json transfer{{"account_id", "10"}, {"rec_account_id", "11"}, {"actual_money", 100}, {"fee_paytype", payer}};
        EXPECT_EQ(as_owner("finance/transfer/saveOrders", {{"data", transfer}})["message"], "手续费支付方不正确") << payer;
    }
    EXPECT_EQ(books(), before);
    // No refused call wrote a single settlement or transfer row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM settle_orders") + count("SELECT COUNT(*) FROM fund_transfers"), 0);
    // A receipt whose documents the discount covers whole stays a receipt of 0.
    const auto covered = create("receipt", receipt(10, 0, 1000, json::array({item(approved("sales", 1000), "sales", 1000)})));
    EXPECT_TRUE(succeeded(covered)) << covered.dump();
}

TEST_F(SettlementActionsTest, APlainMemberSeesItsOwnCustomersArrearsAndOnlyTheAccountNames) {
    const auto plain = make_user("plain");
    // The plain member may see settlement stats and edit stores. In the stats below it sees only
    // the store it makes itself.
    add_member(plain, owner.company_id, "user", {"settle-store-stats", "settle-supplier-stats", "store-edit"});
    const auto own = as(plain, "store/index/saveStore", {{"storeId", ""}, {"data", {{"name", "小卖部"}}}});
    ASSERT_TRUE(succeeded(own)) << own.dump();
    approved("sales", 10000);
    auto mine = document("sales", json::array({line(1, 4000)}));
    mine["store_id"] = own["data"];
    // A 4000 fen document for the member's own store, approved by the owner.
    ASSERT_TRUE(succeeded(as_owner(path("sales", "approvedOrders"), {{"ordersId", saved("sales", mine)}})));
    approved("purchase", 3000);
    const json period{{"pageNo", 1}, {"pageSize", 10}};
    const auto customers = as(plain, "finance/settle/listStoreSettleStats", period);
    ASSERT_EQ(rows(customers).size(), 1u) << customers.dump();
    EXPECT_EQ(rows(customers)[0]["biz_name"], "小卖部");
    // The totals cover only the visible row: 4000 open fen, not the 10000 of the fixture customer.
    EXPECT_EQ(customers["data"]["totals"]["net_unsettle_amount"], 4000);
    EXPECT_EQ(rows(as_owner("finance/settle/listStoreSettleStats", period)).size(), 2u);
    // The supplier stats likewise answer with a single row for this member.
    EXPECT_EQ(rows(as(plain, "finance/settle/listSupplierSettleStats", period)).size(), 1u);

    ASSERT_TRUE(succeeded(as_owner("finance/account/saveAccount", {{"id", ""}, {"data", {{"name", "工行卡"}, {"accno", "62220001"}}}})));
    const auto names = [&](const json& request) {
        std::vector<std::string> found;
        for (const auto& row : rows(as(plain, "finance/account/listAccount", request))) {
            // For a plain member each account row carries exactly code, name and state, even when
            // showBalance asks for more.
            EXPECT_EQ(row.size(), 3u) << row.dump();
            EXPECT_TRUE(row.contains("code") && row.contains("name") && row.contains("state")) << row.dump();
            found.push_back(row["name"]);
        }
        return found;
    };
    EXPECT_EQ(names({{"keyword", "工行"}, {"showBalance", true}}), std::vector<std::string>{"工行卡"});
    // The card number is searchable only for the owner, who finds the card by it.
    EXPECT_TRUE(names({{"keyword", "6222"}}).empty()) << "the card number is not searchable";
    EXPECT_EQ(rows(as_owner("finance/account/listAccount", {{"keyword", "6222"}})).size(), 1u);
    // The keyword matches account codes as well as names.
    EXPECT_EQ(names({{"keyword", "20"}}), std::vector<std::string>{"工行卡"});
    const auto card = rows(as_owner("finance/account/listAccount", {{"keyword", "工行"}}))[0]["_id"];
    const auto read = as(plain, "finance/account/getAccount", {{"id", card}});
    // Reading a single account gives the plain member the same three fields.
    EXPECT_EQ(read["data"], (json{{"code", "20"}, {"name", "工行卡"}, {"state", 1}})) << read.dump();
}

TEST_F(SettlementActionsTest, MovingAnApprovedDocumentToAnotherPartyMovesItsArrears) {
    const auto sales = approved("sales", 10000);
    const auto other = as_owner("store/index/saveStore", {{"storeId", ""}, {"data", {{"name", "永辉超市"}}}})["data"].get<std::string>();
    auto moved = document("sales", json::array({line(1, 10000)}));
    moved["store_id"] = other;
    // Saving the approved document again under its own id, now for another store, re-points the
    // whole document.
    ASSERT_TRUE(succeeded(save(owner, "sales", moved, sales)));
    // The 10000 fen of arrears, 100000 stored, follow the document to the new store and leave the
    // old customer at zero.
    EXPECT_EQ(arrears(other), 100000);
    EXPECT_EQ(arrears(customer_id), 0);
    // The old customer's arrears_balance and total_opend sum to zero as well.
    EXPECT_EQ(count("SELECT arrears_balance + total_opend FROM parties WHERE id = '" + customer_id + "'"), 0);
}

TEST_F(SettlementActionsTest, DiscountSpreadsByLargestRemainderInTenthsOfAFen) {
    const auto a = approved("sales", 10000);
    const auto b = approved("sales", 10000);
    const auto c = approved("sales", 10000);
    // One fen of discount is 10 tenths spread over three equal 10000 fen items. Each item gets 3
    // tenths, and the tenth left over goes to the first item, giving 0.4, 0.3 and 0.3. 29999 paid
    // plus 1 discount equals the 30000 total.
    const auto saved =
        create("receipt", receipt(10, 29999, 1, json::array({item(a, "sales", 10000), item(b, "sales", 10000), item(c, "sales", 10000)})));
    ASSERT_TRUE(succeeded(saved)) << saved.dump();
    const auto items = as_owner("finance/receipt/getOrders", {{"ordersId", saved["data"]}})["data"]["orders_list"];
    EXPECT_EQ(items[0]["discount_money"], 0.4);
    EXPECT_EQ(items[1]["discount_money"], 0.3);
    EXPECT_EQ(items[2]["discount_money"], 0.3);
    // The first document's settle_money leaves out its 0.4 of discount, yet the document counts as
    // fully settled.
    EXPECT_EQ(order("sales", a)["settle_money"], 9999.6);
    EXPECT_EQ(order("sales", a)["settle_state"], 9);
}

TEST_F(SettlementActionsTest, TenthsOfAFenSumExactly) {
    const auto a = approved("sales", 1000.3);
    const auto b = approved("sales", 100.1);
    // 1000.3 and 100.1 are 10003 and 1001 tenths, which sum exactly to 11004, the 1100.4 paid. The
    // receipt must therefore be accepted.
    const auto saved = create("receipt", receipt(10, 1100.4, 0, json::array({item(a, "sales", 1000.3), item(b, "sales", 100.1)})));
    EXPECT_TRUE(succeeded(saved)) << saved.dump();
}

// Every refused receipt must answer with a message starting with its expected text and must leave
// the snapshot unchanged.
TEST_F(SettlementActionsTest, RefusalsNameTheirCauseAndChangeNothing) {
    const auto sales = approved("sales", 10000);
    const auto draft = saved("sales", document("sales", json::array({line(1, 5000)})));
    const auto refund = approved("purchase-refund", 3000);
    // A disabled account is added. As the first account after the presets it takes code 20, which
    // the disabled case names.
    as_owner("finance/account/saveAccount", {{"id", ""}, {"data", {{"name", "旧卡"}, {"state", 0}}}});
    auto disabled = receipt(10, 10000, 0, json::array({item(sales, "sales", 10000)}));
    disabled["account_id"] = "20";
    auto wrong_party = receipt(10, 10000, 0, json::array({item(sales, "sales", 10000)}));
    wrong_party["biz_type"] = 2;
    // The cases, in order: a negative discount; 9000 paid against a 10000 item; an item above the
    // open amount, named by document number; a draft; the same document twice; a purchase refund
    // on a customer receipt; a type 10 receipt with no items; an advance (type 30) carrying items;
    // a supplier biz_type on a customer type; and the disabled account.
    const std::vector<std::pair<json, std::string>> cases{
        {receipt(10, 12000, -2000, json::array({item(sales, "sales", 10000)})), "优惠金额不能小于0"},
        {receipt(10, 9000, 0, json::array({item(sales, "sales", 10000)})), "结算金额(含优惠金额)必须与明细行结算总额一致"},
        {receipt(10, 11000, 0, json::array({item(sales, "sales", 11000)})),
         "结算金额超过单据未结金额：" + order("sales", sales)["orders_no"].get<std::string>()},
        {receipt(10, 5000, 0, json::array({item(draft, "sales", 5000)})), "单据未审核，不能结算："},
        {receipt(10, 20000, 0, json::array({item(sales, "sales", 10000), item(sales, "sales", 10000)})), "单据重复结算："},
        {receipt(10, 3000, 0, json::array({item(refund, "purchase-refund", 3000)})), "结算单据不存在或类型不符：" + refund},
        {receipt(10, 0, 0, json::array()), "待结算订单不能为空"},
        {receipt(30, 10000, 0, json::array({item(sales, "sales", 10000)})), "预收预付款不能包含结算单据"},
        {wrong_party, "往来单位类型与结算类型不符"},
        {disabled, "账户已停用：旧卡"},
    };
    const auto before = books();
    for (const auto& [data, message] : cases) {
        const auto answer = create("receipt", data);
        EXPECT_FALSE(succeeded(answer)) << message;
        // rfind at position 0 tests for a prefix, so messages that append detail after the
        // expected text still match.
        EXPECT_EQ(answer.value("message", "").rfind(message, 0), 0u) << answer.dump();
        EXPECT_EQ(books(), before) << message;
    }
}

TEST_F(SettlementActionsTest, AdvanceIsAppliedOldestFirstAndItsVoidTakesBackTheApplications) {
    const auto first = approved("purchase", 20000);
    // The clock moves on so the second document is strictly later than the first.
    now += 1000;
    const auto second = approved("purchase", 10000);
    const auto advance = create("payment", receipt(40, 25000, 0, json::array()));
    ASSERT_TRUE(succeeded(advance)) << advance.dump();
    const auto id = advance["data"];
    // An unapproved advance cannot be charged off.
    EXPECT_FALSE(succeeded(as_owner("finance/payment/chargeOffOrders", {{"ordersId", id}})));
    ASSERT_TRUE(succeeded(as_owner("finance/payment/approvedOrders", {{"ordersId", id}})));
    // Once approved, the advance is listed under state 2 until it is fully applied.
    EXPECT_EQ(rows(as_owner("finance/payment/listOrders", {{"state", 2}})).size(), 1u);
    ASSERT_TRUE(succeeded(as_owner("finance/payment/chargeOffOrders", {{"ordersId", id}})));
    // The 25000 is applied oldest first. The 20000 document is settled in full, and the remaining
    // 5000 goes to the later 10000 document, leaving the supplier 5000 in arrears, 50000 stored.
    EXPECT_EQ(order("purchase", first)["settle_state"], 9);
    EXPECT_EQ(order("purchase", second)["settle_money"], 5000);
    const auto read = as_owner("finance/payment/getOrders", {{"ordersId", id}})["data"];
    EXPECT_EQ(read["chargeoff_money"], 25000);
    EXPECT_EQ(read["chargeoff_end"], true);
    EXPECT_EQ(read["orders_list"].size(), 2u);
    EXPECT_EQ(rows(as_owner("finance/payment/listOrders", {{"state", 2}})).size(), 0u);
    // The account's payment total holds the whole advance.
    EXPECT_EQ(wechat()["payment_amount"], 25000);
    EXPECT_EQ(arrears(supplier_id), 5000 * 10);

    // Voiding the advance undoes both applications and the account movement, and arrears return to
    // 30000, 300000 stored.
    ASSERT_TRUE(succeeded(as_owner("finance/payment/deleteOrders", {{"ordersId", id}})));
    EXPECT_EQ(order("purchase", first)["settle_state"], 0);
    EXPECT_EQ(order("purchase", second)["settle_money"], 0);
    EXPECT_EQ(wechat()["balance"], 0);
    EXPECT_EQ(arrears(supplier_id), 30000 * 10);
}

TEST_F(SettlementActionsTest, AdvanceWithNothingOpenIsRefused) {
    const auto advance = create("receipt", receipt(30, 5000, 0, json::array()));
    ASSERT_TRUE(succeeded(as_owner("finance/receipt/approvedOrders", {{"ordersId", advance["data"]}})));
    // No approved document is open for the customer here, so there is nothing to apply the advance
    // to.
    EXPECT_EQ(as_owner("finance/receipt/chargeOffOrders", {{"ordersId", advance["data"]}})["message"], "没有可核销的订单");
}

TEST_F(SettlementActionsTest, ChargeOffNeedsBothSidesEqual) {
    const auto refund = approved("sales-refund", 3000);
    const auto sales = approved("sales", 10000);
    // Sends a type 101 charge-off for the customer. The createOrders payload wraps the document in
    // a second data object.
    auto charge = [&](double actual, const json& items) {
        json data{{"settle_type", 101}, {"biz_type", 1}, {"biz_id", customer_id}, {"actual_money", actual}, {"orders_list", items}};
        return as_owner("finance/chargeoff/createOrders", {{"data", {{"ordersId", ""}, {"data", data}}}});
    };
    // A charge-off needs a positive amount with both sides equal. An amount of 0 is refused, and
    // so is 3000 of refund set against 2000 of sales.
    EXPECT_EQ(charge(0, json::array({item(sales, "sales", 10000)}))["message"], "两侧单据核销金额必须相等且大于0");
    EXPECT_EQ(charge(3000, json::array({item(refund, "sales-refund", 3000), item(sales, "sales", 2000)}))["message"],
              "两侧单据核销金额必须相等且大于0");
    const auto saved = charge(3000, json::array({item(sales, "sales", 3000), item(refund, "sales-refund", 3000)}));
    ASSERT_TRUE(succeeded(saved)) << saved.dump();
    // 3000 of sales set against 3000 of refund leaves 7000 of the sales open and settles the
    // refund. It also cuts the arrears to 70000 stored.
    EXPECT_EQ(order("sales", sales)["unsettle_money"], 7000);
    EXPECT_EQ(order("sales-refund", refund)["settle_state"], 9);
    EXPECT_EQ(arrears(customer_id), 7000 * 10);
    const auto items = as_owner("finance/chargeoff/getOrders", {{"ordersId", saved["data"]}})["data"]["orders_list"];
    // Items are read back refund first, although the sales item was sent first.
    EXPECT_EQ(items[0]["orders_type"], "sales-refund");
    // A charge-off moves no money through any account.
    EXPECT_EQ(wechat()["balance"], 0);
    ASSERT_TRUE(succeeded(as_owner("finance/chargeoff/deleteOrders", {{"ordersId", saved["data"]}})));
    EXPECT_EQ(order("sales", sales)["unsettle_money"], 10000);
}

TEST_F(SettlementActionsTest, SettlePickerAdmitsACreateCodeHolderForOneParty) {
    const auto sales = approved("sales", 10000);
    approved("sales", 5000);
    saved("sales", document("sales", json::array({line(1, 4000)})));
    const auto cashier = make_user("cashier");
    add_member(cashier, owner.company_id, "user", {"receipt-orders-create", "query-store-all"});
    // The settle picker lists one party's approved documents for settlement. A cashier holding the
    // receipt create code and query-store-all may use it. The draft is left out, so two rows come
    // back.
    const json picker{{"viewMode", "settle"}, {"storeId", customer_id}, {"pageNo", 1}, {"pageSize", 10}};
    const auto listed = as(cashier, "sales/orders/listOrders", picker);
    ASSERT_TRUE(succeeded(listed)) << listed.dump();
    const auto found = rows(listed);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(found[0].contains("acsettle_money"));
    // Without a party, the picker is refused.
    EXPECT_FALSE(as(cashier, "sales/orders/listOrders", {{"viewMode", "settle"}})["code"] == 0);
    // Opened from one document, the picker takes its party from it.
    const json named{{"viewMode", "settle"}, {"ordersIds", {sales}}, {"pageNo", 1}, {"pageSize", 10}};
    const auto one = rows(as(cashier, "sales/orders/listOrders", named));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]["_id"], sales);
    // A cashier who may not see the customer neither lists nor settles its documents.
    const auto outsider = make_user("outsider");
    add_member(outsider, owner.company_id, "user", {"receipt-orders-create"});
    // Without query-store-all the outsider sees neither listing. Both kinds of receipt on the
    // customer are then refused with one and the same message.
    EXPECT_TRUE(rows(as(outsider, "sales/orders/listOrders", picker)).empty());
    EXPECT_TRUE(rows(as(outsider, "sales/orders/listOrders", named)).empty());
    for (const auto& data : {receipt(10, 10000, 0, json::array({item(sales, "sales", 10000)})), receipt(30, 100, 0, json::array())}) {
        EXPECT_EQ(as(outsider, "finance/receipt/createOrders", {{"data", data}})["message"], "客户不存在");
    }
    // Outside settle mode, or on the purchase side, the same cashier is refused.
    EXPECT_FALSE(succeeded(as(cashier, "sales/orders/listOrders", {{"storeId", customer_id}})));
    EXPECT_FALSE(succeeded(as(cashier, "purchase/orders/listOrders", {{"viewMode", "settle"}, {"supplierId", supplier_id}})));
    const auto receipt_id = create("receipt", receipt(10, 10000, 0, json::array({item(sales, "sales", 10000)})))["data"];
    // After the receipt settles one document, the picker lists only the other.
    EXPECT_EQ(rows(as(cashier, "sales/orders/listOrders", picker)).size(), 1u);
    // Another's receipt stays out of reach without the company-wide codes.
    EXPECT_FALSE(succeeded(as(cashier, "finance/receipt/getOrders", {{"ordersId", receipt_id}})));
    EXPECT_FALSE(succeeded(as(cashier, "finance/receipt/deleteOrders", {{"ordersId", receipt_id}})));
}

TEST_F(SettlementActionsTest, AccountsKeepTheirBalanceRules) {
    const auto clerk = make_user("clerk");
    add_member(clerk, owner.company_id, "user", {"account-create"});
    // A member holding only account-create gets the list without balances.
    const auto seen = rows(as(clerk, "finance/account/listAccount", {{"keyword", ""}, {"pageSize", 50}, {"simple", true}}));
    ASSERT_FALSE(seen.empty());
    EXPECT_FALSE(seen[0].contains("balance"));
    const auto account = wechat();
    // old_balance must match the current balance, 0 here, so a stale 100 is refused and nothing
    // changes.
    EXPECT_EQ(as_owner("finance/account/modifyAccountBalance",
                       {{"id", account["_id"]}, {"data", {{"old_balance", 100}, {"balance", 500}}}})["message"],
              "账户余额已变动，请刷新后重试");
    ASSERT_TRUE(succeeded(as_owner("finance/account/modifyAccountBalance",
                                   {{"id", account["_id"]}, {"data", {{"old_balance", 0}, {"balance", 500.5}, {"accno", ""}}}})));
    EXPECT_EQ(wechat()["balance"], 500.5);
    // Setting the balance to 500.5 records a preset settlement of type 60 worth 5005 in the stored
    // scale.
    EXPECT_EQ(count("SELECT COUNT(*) FROM settle_orders WHERE settle_type = 60 AND actual_money = 5005 AND preset = 1"), 1);
    const auto made = as_owner("finance/account/saveAccount", {{"id", ""}, {"data", {{"name", "工行卡"}, {"accno", "6222"}}}});
    ASSERT_TRUE(succeeded(made));
    const auto fresh = as_owner("finance/account/getAccount", {{"id", made["data"]}})["data"];
    // The first account added after the presets takes code 20.
    EXPECT_EQ(fresh["code"], "20");
    ASSERT_TRUE(succeeded(
        as_owner("finance/account/modifyAccountBalance", {{"id", made["data"]}, {"data", {{"old_balance", 0}, {"balance", 100}}}})));
    // An account holding money cannot be deleted, and a preset account cannot be deleted at all.
    EXPECT_EQ(as_owner("finance/account/deleteAccount", {{"id", made["data"]}})["message"], "该账户存在资金，请勿删除！ 你可以停用该账户");
    EXPECT_EQ(as_owner("finance/account/deleteAccount", {{"id", account["_id"]}})["message"], "预设账户不能删除");
    // account-create alone does not allow adjusting a balance.
    EXPECT_FALSE(succeeded(
        as(clerk, "finance/account/modifyAccountBalance", {{"id", made["data"]}, {"data", {{"old_balance", 100}, {"balance", 0}}}})));
    // The balance change above is listed as an income voucher, and since the system generated it,
    // it cannot be voided.
    EXPECT_EQ(as_owner("finance/dailyacc/deleteOrders",
                       {{"ordersId", rows(as_owner("finance/dailyacc/listOrders", {{"type", "income"}}))[0]["_id"]}})["message"],
              "系统生成的单据不能作废");
}

TEST_F(SettlementActionsTest, ExpenseVoucherWithAnEmptyRowAndTransferWithFeeMoveTheirAccountsOnApproval) {
    const auto subject = as_owner(
        "finance/subject/saveSubject",
        {{"id", ""}, {"data", {{"type", "incomepay"}, {"name", "办公费"}, {"code", "6602"}, {"direction", "debit"}, {"child", true}}}});
    ASSERT_TRUE(succeeded(subject)) << subject.dump();
    // A row left untouched on the screen travels as it is.
    json voucher{{"settle_type", 50},
                 {"subject_id", subject["data"]},
                 {"account_id", "10"},
                 {"actual_money", 3000},
                 {"subject_list",
                  {{{"name", "纸"}, {"amount", 1000}}, {{"name", ""}, {"code", ""}, {"amount", 0}}, {{"name", "笔"}, {"amount", 1500}}}}};
    const auto create_voucher = [&](const json& data) {
        return as_owner("finance/dailyacc/createOrders", {{"data", data}, {"type", "expense"}});
    };
    EXPECT_EQ(create_voucher(voucher)["message"], "明细金额合计必须等于单据金额");
    auto negative = voucher;
    negative["subject_list"][1]["amount"] = -500;
    negative["actual_money"] = 2000;
    // Items are counted from 1, so the negative second row is named as item 2.
    EXPECT_EQ(create_voucher(negative)["message"], "明细金额不能小于0：项2");
    auto without_items = voucher;
    without_items["subject_list"] = json::array();
    // A voucher with no rows at all is not checked against items, and it is accepted.
    const auto bare = create_voucher(without_items);
    ASSERT_TRUE(succeeded(bare)) << bare.dump();
    ASSERT_TRUE(succeeded(as_owner("finance/dailyacc/deleteOrders", {{"ordersId", bare["data"]}})));
    voucher["actual_money"] = 2500;
    const auto expense = create_voucher(voucher);
    ASSERT_TRUE(succeeded(expense)) << expense.dump();
    const auto items = as_owner("finance/dailyacc/getOrders", {{"ordersId", expense["data"]}})["data"]["subject_list"];
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1]["amount"], 0);
    EXPECT_EQ(items[2]["amount"], 1500);
    // The voided bare voucher is no longer listed; only the 2500 one is.
    EXPECT_EQ(rows(as_owner("finance/dailyacc/listOrders", {{"type", "expense"}})).size(), 1u);
    EXPECT_EQ(rows(as_owner("finance/dailyacc/listOrders", {{"type", "income"}})).size(), 0u);
    EXPECT_EQ(wechat()["balance"], 0);
    ASSERT_TRUE(succeeded(as_owner("finance/dailyacc/approvedOrders", {{"ordersId", expense["data"]}})));
    // Approving the 2500 expense moves account 10 down by 2500.
    EXPECT_EQ(wechat()["balance"], -2500);

    json transfer{{"account_id", "10"}, {"rec_account_id", "10"}, {"actual_money", 100000}, {"fee_money", 500}, {"fee_paytype", 1}};
    EXPECT_EQ(as_owner("finance/transfer/saveOrders", {{"data", transfer}})["message"], "转出账户和转入账户不能相同");
    transfer["rec_account_id"] = "11";
    transfer["fee_money"] = -1;
    EXPECT_EQ(as_owner("finance/transfer/saveOrders", {{"data", transfer}})["message"], "手续费不能小于0");
    transfer["fee_money"] = 500;
    // With fee payer 1, account 10 loses exactly the 100000 transferred, going from -2500 to
    // -102500. Account 11 gains 100000 less the 500 fee: 99500 fen, or 995000 stored.
    const auto saved = as_owner("finance/transfer/saveOrders", {{"data", transfer}});
    ASSERT_TRUE(succeeded(saved)) << saved.dump();
    ASSERT_TRUE(succeeded(as_owner("finance/transfer/approvedOrders", {{"ordersId", saved["data"]}})));
    EXPECT_EQ(wechat()["balance"], -102500);
    EXPECT_EQ(count("SELECT opening_balance + receipts - payments FROM fund_accounts WHERE code = '11'"), 995000);
    const auto read = as_owner("finance/transfer/getOrders", {{"ordersId", saved["data"]}})["data"];
    // The approved transfer produced three settlements. Voiding the first of them as a voucher is
    // refused.
    ASSERT_EQ(read["settle_orders_ids"].size(), 3u);
    EXPECT_EQ(as_owner("finance/dailyacc/deleteOrders", {{"ordersId", read["settle_orders_ids"][0]}})["message"], "系统生成的单据不能作废");
    // Voiding the transfer restores both accounts, bringing account 11 back to zero.
    ASSERT_TRUE(succeeded(as_owner("finance/transfer/deleteOrders", {{"ordersId", saved["data"]}})));
    EXPECT_EQ(wechat()["balance"], -2500);
    EXPECT_EQ(count("SELECT opening_balance + receipts - payments FROM fund_accounts WHERE code = '11'"), 0);
}

TEST_F(SettlementActionsTest, ArrearsReportSplitsEachPartyAtThePeriod) {
    const std::int64_t day = 86'400'000;
    const std::int64_t base = now;
    // on(n) sets the clock n days after the test's start, which dates the next document.
    auto on = [&](int n) { now = base + n * day; };
    on(1);
    const auto a = approved("sales", 10000);
    on(2);
    const auto refund = approved("sales-refund", 3000);
    on(3);
    const auto b = approved("sales", 5000);
    on(4);
    // On day 4, 6000 paid plus 1000 discount settle 7000 of the 10000 document.
    ASSERT_TRUE(succeeded(create("receipt", receipt(10, 6000, 1000, json::array({item(a, "sales", 7000)})))));
    on(5);
    json charge{{"settle_type", 101},
                {"biz_type", 1},
                {"biz_id", customer_id},
                {"actual_money", 3000},
                {"orders_list", {item(refund, "sales-refund", 3000), item(b, "sales", 3000)}}};
    // On day 5, 3000 of refund is set against 3000 of the 5000 sales document.
    ASSERT_TRUE(succeeded(as_owner("finance/chargeoff/createOrders", {{"data", {{"data", charge}}}})));
    struct Case {
        int from, to;
        double begin, should, actual, discount, unsettle;
    };
    for (const auto& [from, to, begin, should, actual, discount, unsettle] :
         {Case{0, 10, 0, 12000, 6000, 1000, 5000}, Case{2, 3, 10000, 2000, 0, 0, 12000}, Case{4, 4, 12000, 0, 6000, 1000, 5000}}) {
        const auto answer =
            as_owner("finance/settle/listStoreSettleStats",
                     {{"pageNo", 1}, {"pageSize", 10}, {"startDay", base + from * day}, {"endDay", base + (to + 1) * day - 1}});
        const auto found = rows(answer);
        ASSERT_EQ(found.size(), 1u) << answer.dump();
        const auto& row = found[0];
        EXPECT_EQ(row["biz_name"], "华联超市");
        EXPECT_EQ(row["begin_amount"], begin) << from;
        EXPECT_EQ(row["net_should_amount"], should) << from;
        EXPECT_EQ(row["net_actual_amount"], actual) << from;
        EXPECT_EQ(row["net_discount_amount"], discount) << from;
        EXPECT_EQ(row["net_settled_amount"], actual + discount) << from;
        EXPECT_EQ(row["net_unsettle_amount"], unsettle) << from;
    }
    EXPECT_EQ(arrears(customer_id), 5000 * 10);
    // A period ending at the test's start, before any document, lists no party.
    EXPECT_TRUE(rows(as_owner("finance/settle/listStoreSettleStats", {{"endDay", base}})).empty());
}

TEST_F(SettlementActionsTest, ImportedSubjectsGoUnderTheirLongestPrefixOfTheSameDirection) {
    const json datas{{{"name", "优惠"}, {"code", 660101}, {"direction", "debit"}},
                     {{"name", "销售费用"}, {"code", 6601}, {"direction", "debit"}},
                     {{"name", "刷卡手续费"}, {"code", 660102}, {"direction", "debit"}},
                     {{"name", "其他收入"}, {"code", 66011}, {"direction", "credit"}}};
    // Codes arrive as numbers and out of order. Each subject goes under the longest existing code
    // that prefixes its own and has the same direction.
    ASSERT_TRUE(succeeded(as_owner("finance/subject/importSubject", {{"type", "incomepay"}, {"datas", datas}})));
    const auto tree = as_owner("finance/subject/listSubject", {{"type", "incomepay"}, {"tree", true}})["data"];
    // 66011 starts with 6601 but is credit, so it stays at the top beside 6601, giving two roots.
    ASSERT_EQ(tree.size(), 2u) << tree.dump();
    const auto& expense = tree[0]["code"] == "6601" ? tree[0] : tree[1];
    ASSERT_EQ(expense["children"].size(), 2u);
    // Children come out in code order, whatever order they were imported in.
    EXPECT_EQ(expense["children"][0]["code"], "660101");
    EXPECT_EQ(expense["children"][1]["code"], "660102");
}

TEST_F(SettlementActionsTest, EachKindFollowsTheOwnerRule) {
    const auto subject =
        as_owner("finance/subject/saveSubject",
                 {{"id", ""}, {"data", {{"type", "incomepay"}, {"name", "杂项"}, {"code", "6301"}, {"direction", "credit"}}}});
    struct Kind {
        std::string path;
        std::string prefix;
        std::string create;
        json data;
    };
    // The chargeoff entry carries its own ordersId and inner data, because that action takes the
    // document wrapped once more.
    const std::vector<Kind> kinds{
        {"receipt", "receipt", "createOrders", receipt(30, 1000, 0, json::array())},
        {"payment", "payment", "createOrders", receipt(40, 1000, 0, json::array())},
        {"dailyacc",
         "incpay",
         "createOrders",
         {{"settle_type", 51}, {"subject_id", subject["data"]}, {"account_id", "10"}, {"actual_money", 100}}},
        {"transfer", "transf", "saveOrders", {{"account_id", "10"}, {"rec_account_id", "11"}, {"actual_money", 100}}},
        {"chargeoff",
         "chargeoff",
         "createOrders",
         {{"ordersId", ""},
          {"data",
           {{"settle_type", 101},
            {"biz_type", 1},
            {"biz_id", customer_id},
            {"actual_money", 1000},
            {"orders_list",
             json::array({item(approved("sales-refund", 1000), "sales-refund", 1000), item(approved("sales", 1000), "sales", 1000)})}}}}},
    };
    for (const auto& kind : kinds) {
        // Codes follow the form prefix-orders-step, for example receipt-orders-create.
        const auto code = [&](const std::string& step) { return kind.prefix + "-orders-" + step; };
        const auto maker = make_user("maker-" + kind.path);
        const auto other = make_user("other-" + kind.path);
        const auto manager = make_user("manager-" + kind.path);
        // The maker may create and query. The other member holds query, approve and delete but no
        // company-wide code. The manager holds query-orders-all and approve-orders-all plus
        // delete. The checks below show that the other member reaches nothing of the maker's, the
        // maker cannot approve, and the manager can read, approve and void.
        add_member(maker, owner.company_id, "user", {code("create"), code("query"), "query-store-all"});
        add_member(other, owner.company_id, "user", {code("query"), code("approve"), code("delete")});
        add_member(manager, owner.company_id, "user", {code("query"), "query-orders-all", "approve-orders-all", code("delete")});
        const auto path = "finance/" + kind.path + "/";
        const auto made = as(maker, path + kind.create, {{"data", kind.data}, {"ordersId", ""}});
        ASSERT_TRUE(succeeded(made)) << kind.path << made.dump();
        const json id{{"ordersId", made["data"]}};
        EXPECT_FALSE(succeeded(as(other, path + "getOrders", id))) << kind.path;
        EXPECT_TRUE(rows(as(other, path + "listOrders", {{"pageNo", 1}, {"pageSize", 10}})).empty()) << kind.path;
        EXPECT_FALSE(succeeded(as(other, path + "approvedOrders", id))) << kind.path;
        EXPECT_FALSE(succeeded(as(other, path + "deleteOrders", id))) << kind.path;
        EXPECT_FALSE(succeeded(as(maker, path + "approvedOrders", id))) << kind.path;
        EXPECT_TRUE(succeeded(as(manager, path + "getOrders", id))) << kind.path;
        EXPECT_TRUE(succeeded(as(manager, path + "approvedOrders", id))) << kind.path;
        // Approved, it is no longer its maker's to void.
        EXPECT_FALSE(succeeded(as(maker, path + "deleteOrders", id))) << kind.path;
        EXPECT_TRUE(succeeded(as(manager, path + "deleteOrders", id))) << kind.path;
    }
}

}  // namespace
}  // namespace cloud::testing
