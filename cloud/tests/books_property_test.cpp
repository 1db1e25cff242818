// Seeded sequences of trading document actions, stock steps and their undo
// by an administrator and a limited clerk, with a member of another company
// reaching in. After every step the books must hold: header figures are the
// sums of the lines, each line's stocked count is what its live stock lines
// moved and the state follows it, open = total − settled; receipts,
// payments, advances, charge-offs and daily vouchers keep documents equal
// to their live records and accounts to their approved live records, each
// party's kept figures equal their recount (edits move approved documents
// between two customers and two suppliers) and the arrears report adds up; a
// refused step changes nothing and a void right after its save gives every
// figure back; numbers are never handed out twice and the other company
// stays untouched. CI runs fixed seeds; BOOKS_SEEDS="1,2,3" runs others by
// hand, and a failure names its seed and step.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "stock_fixture.hpp"
#include "cloud/settlement/party_figures.hpp"
#include "seeded_random.hpp"
#include "trading_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

// Both property tests run their whole sequence once per seed.
std::vector<std::uint64_t> seeds() { return chosen_seeds("BOOKS_SEEDS", {1, 7, 42, 2024}); }

// The rows each query answers for `company`, as text to compare.
std::string rows_text(db::Store& store, const std::string& company, const std::vector<std::string>& queries) {
    // Joins each cell with | and each row with a newline, so two snapshots compare as plain
    // strings. Every query must bind the company as its only parameter. A failed read gives an
    // empty string.
    return store
        .read([&](db::Connection& db) {
            std::string text;
            for (const auto& sql : queries) {
                auto row = db.query(sql, company);
                while (row.next()) {
                    for (int c = 0; c < row.column_count(); ++c) text += row.text(c) + "|";
                    text += "\n";
                }
            }
            return text;
        })
        .value_or(std::string{});
}

class BooksPropertyTest : public TradingFixture {
protected:
    // clerk and rival each get a company of their own; the clerk is then added to the owner's
    // company as a plain user.
    BooksPropertyTest() : clerk(make_user("clerk")), rival(make_user("rival")) {
        // Stock steps use the first warehouse of the simple list; with none, the id stays empty.
        const auto warehouses = rows(as_owner("stock/warehouse/list", {{"simple", true}}));
        if (!warehouses.empty()) warehouse = warehouses[0]["_id"];
        // Two customers and two suppliers, so edits can move a document between two parties of
        // each side.
        customers = {customer_id, new_id(as_owner("store/index/saveStore", {{"storeId", ""}, {"data", {{"name", "张记商行"}}}}))};
        suppliers = {supplier_id, new_id(as_owner("supplierv2/index/saveSupplier",
                                                  {{"supplierId", ""}, {"data", {{"name", "粮油批发"}}}, {"version", "v2"}}))};
        // The clerk may create and query most documents and approve only sales orders; steps
        // outside these codes must be refused and change nothing.
        add_member(clerk, owner.company_id, "user",
                   {"sales-orders-query", "sales-orders-create", "sales-refund-query", "sales-refund-create", "purchase-orders-query",
                    "purchase-orders-create", "sales-orders-approve", "receipt-orders-create", "receipt-orders-query",
                    "payment-orders-create", "query-store-all"});
        // One income subject with credit direction and one expense subject with debit, kept by
        // direction for vouchers.
        for (const auto& [name, direction] : {std::pair{"杂项收入", "credit"}, {"杂项支出", "debit"}}) {
            subjects[direction] =
                as_owner("finance/subject/saveSubject",
                         {{"id", ""}, {"data", {{"type", "incomepay"}, {"name", name}, {"code", name}, {"direction", direction}}}})["data"];
            // saveSubject answers the new subject's id as a string.
            EXPECT_TRUE(subjects[direction].is_string()) << name;
        }
    }

    // Every trading row of `company`, in a fixed order.
    std::string snapshot(const std::string& company) {
        // Selects all columns from every table a trading or settlement step can write, ordered by
        // id so rows keep a fixed order.
        return rows_text(
            *store, company,
            {"SELECT * FROM trading_orders WHERE company_id = ? ORDER BY id",
             "SELECT * FROM trading_lines WHERE company_id = ? ORDER BY id", "SELECT * FROM stock_records WHERE company_id = ? ORDER BY id",
             "SELECT * FROM stock_orders WHERE company_id = ? ORDER BY id", "SELECT * FROM settle_orders WHERE company_id = ? ORDER BY id",
             "SELECT * FROM settle_items WHERE company_id = ? ORDER BY id", "SELECT * FROM fund_accounts WHERE company_id = ? ORDER BY id",
             "SELECT * FROM parties WHERE company_id = ? ORDER BY id"});
    }

    // The figures a settlement moves, without the times of the change: what
    // a void right after its save must give back.
    std::string settled_figures(const std::string& company) {
        // Only figure and state columns are read; change times are left out, since a save followed
        // by a void still changes them.
        return rows_text(
            *store, company,
            {"SELECT id, state, settle_state, settle_money, settle_discount_money, settle_chargeoff_money, settle_orders_ids FROM "
             "trading_orders WHERE company_id = ? ORDER BY id",
             "SELECT code, receipts, payments FROM fund_accounts WHERE company_id = ? ORDER BY code",
             "SELECT id, current_arrears, arrears_balance, total_opend, total_settled FROM parties WHERE company_id = ? ORDER BY "
             "id"});
    }

    // The first settlement invariant that does not hold, recomputed from live rows, or "".
    std::string broken_settlement(const std::string& company) {
        // Each query selects a row that breaks its rule, named by the text beside it. A document's
        // settle_money sums live, non-charge-off items net of discount, while discount and
        // charge-off sums take every live record. settle_state is 0 when nothing is settled, 9
        // when settled in full and 1 in between. Accounts count only approved (state ≥ 1) live
        // records. Receipts and payments other than advances (30, 40) must have items equal to
        // actual + discount. A charge-off must be positive and equal on its refund and orders
        // sides.
        const std::vector<std::pair<std::string, std::string>> checks{
            {"document figures differ from their live items",
             "SELECT o.orders_no FROM trading_orders o WHERE o.company_id = ? AND ("
             "o.settle_money <> (SELECT ifnull(sum(i.settle_money - i.discount_money), 0) FROM settle_items i JOIN settle_orders s ON "
             "s.id = i.settle_id WHERE i.orders_id = o.id AND s.voided = 0 AND s.kind <> 'chargeoff') OR "
             "o.settle_discount_money <> (SELECT ifnull(sum(i.discount_money), 0) FROM settle_items i JOIN settle_orders s ON s.id = "
             "i.settle_id WHERE i.orders_id = o.id AND s.voided = 0) OR "
             "o.settle_chargeoff_money <> (SELECT ifnull(sum(i.chargeoff_money), 0) FROM settle_items i JOIN settle_orders s ON s.id = "
             "i.settle_id WHERE i.orders_id = o.id AND s.voided = 0) OR "
             "json_array_length(o.settle_orders_ids) <> (SELECT count(DISTINCT s.id) FROM settle_items i JOIN settle_orders s ON s.id = "
             "i.settle_id WHERE i.orders_id = o.id AND s.voided = 0) OR "
             "o.settle_state <> CASE WHEN o.settle_money + o.settle_discount_money + o.settle_chargeoff_money = 0 THEN 0 WHEN "
             "o.orders_total_money = o.settle_money + o.settle_discount_money + o.settle_chargeoff_money THEN 9 ELSE 1 END)"},
            {"account differs from its approved live records",
             "SELECT a.code FROM fund_accounts a WHERE a.company_id = ? AND (a.receipts <> (SELECT ifnull(sum(account_in), 0) FROM "
             "settle_orders s WHERE s.company_id = a.company_id AND s.account_id = a.code AND s.voided = 0 AND s.state >= 1) OR "
             "a.payments <> (SELECT ifnull(sum(account_out), 0) FROM settle_orders s WHERE s.company_id = a.company_id AND s.account_id = "
             "a.code AND s.voided = 0 AND s.state >= 1))"},
            {"party figures differ from their recount", "SELECT name FROM parties WHERE company_id = ? AND " +
                                                            std::string{settlement::party_figures_columns} + " <> " +
                                                            std::string{settlement::party_figures_recount}},
            {"items differ from actual + discount",
             "SELECT s.orders_no FROM settle_orders s WHERE s.company_id = ? AND s.kind IN ('receipt', 'payment') AND s.settle_type NOT "
             "IN (30, 40) AND s.actual_money + s.discount_money <> (SELECT ifnull(sum(settle_money), 0) FROM settle_items WHERE settle_id "
             "= s.id)"},
            {"advance applied beyond its amount",
             "SELECT s.orders_no FROM settle_orders s WHERE s.company_id = ? AND s.settle_type IN (30, 40) AND (s.chargeoff_money > "
             "s.actual_money OR s.chargeoff_money <> (SELECT ifnull(sum(settle_money), 0) FROM settle_items WHERE settle_id = s.id))"},
            {"charge-off sides differ",
             "SELECT s.orders_no FROM settle_orders s WHERE s.company_id = ? AND s.kind = 'chargeoff' AND (s.actual_money <= 0 OR "
             "s.actual_money <> (SELECT ifnull(sum(chargeoff_money), 0) FROM settle_items WHERE settle_id = s.id AND side = 'refund') OR "
             "s.actual_money <> (SELECT ifnull(sum(chargeoff_money), 0) FROM settle_items WHERE settle_id = s.id AND side = 'orders'))"},
        };
        // LIMIT 1 keeps only the first offending row; the checks run in order and the first
        // failure is returned.
        for (const auto& [name, sql] : checks) {
            const auto found = rows_text(*store, company, {sql + " LIMIT 1"});
            if (!found.empty()) return name + ": " + found;
        }
        return "";
    }

    // At a random split of time, each party's row of the arrears report
    // adds up and ends at the party's arrears.
    std::string broken_report(SplitMix64& random) {
        // Both arrears reports, starting up to 200 seconds back, one page of up to 1000 rows.
        for (const char* action : {"finance/settle/listStoreSettleStats", "finance/settle/listSupplierSettleStats"}) {
            const auto answer = as_owner(action, {{"startDay", now - random.below(200) * 1000}, {"pageNo", 1}, {"pageSize", 1000}});
            for (const auto& row : rows(answer)) {
                const double begin = row["begin_amount"], should = row["net_should_amount"], settled = row["net_settled_amount"];
                const double unsettle = row["net_unsettle_amount"];
                // Report amounts are in fen and party figures are stored in tenths of a fen, hence
                // the factor 10 and the rounding. For example, begin 1.5, should 20 and settled 10
                // must leave 11.5 unsettled, which is 115 tenths.
                if (std::llround((begin + should - settled) * 10) != std::llround(unsettle * 10)) return "report row does not add up";
                // count reads the single integer the query selects, here the party's stored
                // arrears.
                const auto arrears = count("SELECT current_arrears FROM parties WHERE id = '" + row["biz_id"].get<std::string>() + "'");
                if (arrears != std::llround(unsettle * 10)) return "report differs from the party's arrears";
            }
        }
        return "";
    }

    // Up to three open approved documents of `kind` and `party`: (id, open in tenths of a fen).
    std::vector<std::pair<std::string, std::int64_t>> open_documents(const std::string& kind, const std::string& party) {
        return store
            ->read([&](db::Connection& db) {
                std::vector<std::pair<std::string, std::int64_t>> found;
                // open is the total minus settled, discount and charge-off, in tenths of a fen.
                // Refund documents can be negative, and documents with nothing open are left out.
                auto row = db.query(
                    "SELECT id, orders_total_money - settle_money - settle_discount_money - settle_chargeoff_money AS open FROM "
                    "trading_orders WHERE company_id = ? AND kind = ? AND party_id = ? AND voided = 0 AND state >= 1 AND open <> 0 ORDER "
                    "BY id LIMIT 3",
                    owner.company_id, kind, party);
                while (row.next()) found.emplace_back(row.text(0), row.integer(1));
                return found;
            })
            .value_or(std::vector<std::pair<std::string, std::int64_t>>{});
    }

    // A live record made by a person: (id, kind path, state).
    std::tuple<std::string, std::string, std::int64_t> some_record(SplitMix64& random) {
        using Found = std::vector<std::tuple<std::string, std::string, std::int64_t>>;
        // Records of every kind and state except the preset ones, in id order, so a seed picks the
        // same one each run.
        const auto found = store
                               ->read([&](db::Connection& db) {
                                   Found all;
                                   auto row = db.query(
                                       "SELECT id, kind, state FROM settle_orders WHERE company_id = ? AND voided = 0 AND preset = 0 "
                                       "ORDER BY id",
                                       owner.company_id);
                                   while (row.next()) all.emplace_back(row.text(0), row.text(1), row.integer(2));
                                   return all;
                               })
                               .value_or(Found{});
        // With no record the id is empty and the step must still leave everything unchanged if
        // refused.
        if (found.empty()) return {"", "receipt", 0};
        return found[random.below(static_cast<std::int64_t>(found.size()))];
    }

    // Converts tenths of a fen to fen for request bodies, for example 125 to 12.5.
    static double fen(std::int64_t tenths) { return static_cast<double>(tenths) / 10; }

    // One of the two customers or suppliers.
    const std::string& any_party(SplitMix64& random, bool customer) const { return (customer ? customers : suppliers)[random.below(2)]; }

    // A receipt or payment over open documents of its kind, now and then
    // with a wrong sum or a negative discount.
    json money_record(SplitMix64& random, std::string& area) {
        // Settle type codes paired with the document kind they settle and whether the party is a
        // customer.
        static const std::vector<std::tuple<int, std::string, bool>> types{
            {10, "sales", true}, {21, "purchase-refund", false}, {20, "purchase", false}, {11, "sales-refund", true}};
        const auto& [type, kind, customer] = types[random.below(4)];
        // Types 10 and 21 take money in as receipts; 20 and 11 pay it out.
        area = type == 10 || type == 21 ? "receipt" : "payment";
        const auto& party = any_party(random, customer);
        json items = json::array();
        std::int64_t sum = 0;
        for (const auto& [id, open] : open_documents(kind, party)) {
            // A negative open amount is settled in full. A positive one takes 10 % to 100 % in
            // tenths, at least 1; for example, open 75 with below(10) = 2 gives 75 · 3 / 10 = 22.
            const std::int64_t amount = open < 0 ? open : std::max<std::int64_t>(1, open * (1 + random.below(10)) / 10);
            items.push_back({{"orders_id", id}, {"orders_type", kind}, {"settle_money", fen(amount)}});
            sum += amount;
        }
        // The discount is 0 to 3/7 of the sum, so actual money stays positive whenever the sum is;
        // for example, sum 70 with below(4) = 3 gives 30.
        const std::int64_t discount = sum > 0 ? sum * random.below(4) / 7 : 0;
        json data{{"settle_type", type}, {"biz_type", customer ? 1 : 2},        {"biz_id", party},
                  {"account_id", "10"},  {"actual_money", fen(sum - discount)}, {"discount_money", fen(discount)},
                  {"orders_list", items}};
        // One body in ten gets actual money a tenth of a fen too high, so actual + discount no
        // longer equals the items.
        if (random.below(10) == 0) data["actual_money"] = fen(sum - discount + 1);
        // One body in ten gets a negative discount.
        if (random.below(10) == 0) data["discount_money"] = -1;
        return data;
    }

    json advance(SplitMix64& random, std::string& area) {
        // Type 30 is a customer advance received and 40 a supplier advance paid, each of 1 to
        // 30000 whole fen.
        const bool customer = random.below(2) == 0;
        area = customer ? "receipt" : "payment";
        return {{"settle_type", customer ? 30 : 40},
                {"biz_type", customer ? 1 : 2},
                {"biz_id", any_party(random, customer)},
                {"account_id", "10"},
                {"actual_money", fen(10 * (1 + random.below(30000)))}};
    }

    // An income or expense voucher, now and then of nothing (refused).
    json voucher(SplitMix64& random) {
        const bool income = random.below(2) == 0;
        // 51 takes the credit subject and 50 the debit one; one voucher in eight carries 0 money.
        return {{"settle_type", income ? 51 : 50},
                {"subject_id", subjects[income ? "credit" : "debit"]},
                {"account_id", "10"},
                {"actual_money", random.below(8) == 0 ? 0 : fen(10 * (1 + random.below(30000)))}};
    }

    json charge_off(SplitMix64& random) {
        const bool customer = random.below(2) == 0;
        const std::string orders = customer ? "sales" : "purchase";
        const auto& party = any_party(random, customer);
        // The refund kind's name is the orders kind with -refund appended.
        const auto refunds = open_documents(orders + "-refund", party);
        const auto targets = open_documents(orders, party);
        std::int64_t amount = 0;
        json items = json::array();
        // A charge-off is built only when the first refund and the first target both have positive
        // open amounts. Otherwise the amount stays 0 with no items, which the charge-off check
        // would not let through as a saved record.
        if (!refunds.empty() && !targets.empty() && refunds[0].second > 0 && targets[0].second > 0) {
            // Up to the smaller of the two open amounts, in tenths of 10 %, at least 1, entered on
            // both sides so they balance.
            amount = std::max<std::int64_t>(1, std::min(refunds[0].second, targets[0].second) * (1 + random.below(10)) / 10);
            items.push_back({{"orders_id", refunds[0].first}, {"orders_type", orders + "-refund"}, {"settle_money", fen(amount)}});
            items.push_back({{"orders_id", targets[0].first}, {"orders_type", orders}, {"settle_money", fen(amount)}});
        }
        // 101 is a customer charge-off and 201 a supplier one.
        return {{"settle_type", customer ? 101 : 201},
                {"biz_type", customer ? 1 : 2},
                {"biz_id", party},
                {"actual_money", fen(amount)},
                {"orders_list", items}};
    }

    // One settlement action: save (voided at once now and then, which must
    // give back every figure), approve, apply an advance or void.
    json settlement_step(SplitMix64& random, const SignedInUser& actor, const std::string& where) {
        // The area starts as chargeoff, which only the charge-off case leaves in place;
        // money_record and advance set it, and vouchers use dailyacc.
        std::string area = "chargeoff";
        json data;
        // Cases 0 to 4 of 9 create a record; the other four act on an existing one.
        switch (random.below(9)) {
            case 0:
            case 1: data = money_record(random, area); break;
            case 2: data = advance(random, area); break;
            case 3: data = charge_off(random); break;
            case 4:
                data = voucher(random);
                area = "dailyacc";
                break;
            default: {
                // Mostly the step the record is ready for, now and then any.
                const auto [id, kind, state] = some_record(random);
                const char* steps[] = {"approvedOrders", "chargeOffOrders", "deleteOrders"};
                // One step in four is any of the three. Otherwise a draft (state 0) is approved,
                // and other records are charged off two times in three and voided one time in
                // three.
                const auto pick = random.below(4) == 0 ? random.below(3) : state == 0 ? 0 : random.below(3) == 0 ? 2 : 1;
                // Daily vouchers carry the kind dailyIncpay but live under the dailyacc path.
                const std::string at = kind == "dailyIncpay" ? "dailyacc" : kind;
                return as(actor, "finance/" + at + "/" + steps[pick], {{"ordersId", id}});
            }
        }
        const auto before = settled_figures(owner.company_id);
        // Charge-off requests nest ordersId and data inside data; the other areas put them side by
        // side.
        const json body = area == "chargeoff" ? json{{"data", {{"ordersId", ""}, {"data", data}}}} : json{{"data", data}, {"ordersId", ""}};
        auto answer = as(actor, "finance/" + area + "/createOrders", body);
        // One successful save in four is voided at once by the owner, and every settled figure
        // must come back.
        if (succeeded(answer) && random.below(4) == 0) {
            const auto voided = as_owner("finance/" + area + "/deleteOrders", {{"ordersId", answer["data"]}});
            EXPECT_TRUE(succeeded(voided)) << where << ": " << voided.dump();
            EXPECT_EQ(settled_figures(owner.company_id), before) << where << ": a void right after its save";
        }
        return answer;
    }

    // Header figures against their lines and the settled amounts.
    std::string broken_books(const std::string& company) {
        // Header goods totals must be the sums of their lines, and the order total must equal
        // goods + extra fee − discount. The discount must lie between 0 and the goods total.
        // Settled amounts must lie between 0 and the order total, whatever its sign, and
        // settle_state is 0 exactly when nothing is settled.
        return store
            ->read([&](db::Connection& db) {
                // In states 2, 3 and 4 every goods line must be stocked in full; in state 1 at
                // least one line must still differ.
                auto row = db.query(
                    "SELECT o.orders_no FROM trading_orders o WHERE o.company_id = ? AND ("
                    "o.goods_total_money <> (SELECT ifnull(sum(total_money), 0) FROM trading_lines l WHERE l.orders_id = o.id) OR "
                    "o.goods_total_count <> (SELECT ifnull(sum(goods_cnt), 0) FROM trading_lines l WHERE l.orders_id = o.id) OR "
                    "o.orders_total_money <> o.goods_total_money + o.orders_extend_fee - o.orders_discount_money OR "
                    "o.orders_discount_money < 0 OR o.orders_discount_money > max(o.goods_total_money, 0) OR "
                    "o.settle_money + o.settle_discount_money + o.settle_chargeoff_money > max(o.orders_total_money, 0) OR "
                    "o.settle_money + o.settle_discount_money + o.settle_chargeoff_money < min(o.orders_total_money, 0) OR "
                    "(o.settle_state = 0) <> (o.settle_money + o.settle_discount_money + o.settle_chargeoff_money = 0) OR "
                    // A line's stocked count is what its live stock lines moved; the state follows it.
                    "EXISTS (SELECT 1 FROM trading_lines l WHERE l.orders_id = o.id AND l.stock_cnt <> (SELECT ifnull(sum(s.goods_cnt), 0) "
                    "FROM stock_order_lines s JOIN stock_orders so ON so.id = s.orders_id WHERE so.voided = 0 AND s.src_line_id = l.id)) "
                    "OR "
                    "(o.state IN (2, 3, 4) AND EXISTS (SELECT 1 FROM trading_lines l WHERE l.orders_id = o.id AND l.goods_id <> '' AND "
                    "l.stock_cnt <> l.goods_cnt)) OR "
                    "(o.state = 1 AND NOT EXISTS (SELECT 1 FROM trading_lines l WHERE l.orders_id = o.id AND l.stock_cnt <> l.goods_cnt))) "
                    "LIMIT 1",
                    company);
                // An empty text means every document holds; a failed read answers "unreadable",
                // which fails the check.
                return row.next() ? row.text(0) : std::string{};
            })
            .value_or(std::string{"unreadable"});
    }

    // (id, kind) of every document of `company`.
    std::vector<std::pair<std::string, std::string>> orders(const std::string& company) {
        return store
            ->read([&](db::Connection& db) {
                std::vector<std::pair<std::string, std::string>> found;
                // Creation time then id, so a seed picks the same target each run.
                auto row = db.query("SELECT id, kind FROM trading_orders WHERE company_id = ? ORDER BY create_time, id", company);
                while (row.next()) found.emplace_back(row.text(0), row.text(1));
                return found;
            })
            .value_or(std::vector<std::pair<std::string, std::string>>{});
    }

    json random_lines(SplitMix64& random, bool tamper) {
        json lines = json::array();
        // 1 to 4 lines with counts of 0.01 to 20.00 and prices of 0 to 4999.9.
        const auto count = 1 + random.below(4);
        for (std::int64_t i = 0; i < count; ++i) {
            const double cnt = static_cast<double>(1 + random.below(2000)) / 100;
            const double price = static_cast<double>(random.below(50000)) / 10;
            const bool box = random.below(2) == 0;
            auto entry = line(cnt, price, box ? "箱" : "瓶");
            // The total is count × price rounded to one decimal; with tamper, the first line's
            // total is 5 more.
            entry["total_money"] = std::round(cnt * price * 10) / 10 + (tamper && i == 0 ? 5 : 0);
            lines.push_back(entry);
        }
        return lines;
    }

    // The four trading kinds; the sales kinds have customers and the purchase kinds suppliers.
    const std::vector<std::string> kinds{"sales", "sales-refund", "purchase", "purchase-refund"};
    std::vector<std::string> customers;
    std::vector<std::string> suppliers;
    SignedInUser clerk;
    SignedInUser rival;
    std::string warehouse;
    std::map<std::string, json> subjects;  // by direction
};

TEST_F(BooksPropertyTest, RandomSequencesKeepTheBooks) {
    for (const auto seed : seeds()) {
        SplitMix64 random{seed};
        // The rival's rows are taken once per seed and compared after the last step.
        const std::string rival_before = snapshot(rival.company_id);
        for (int step = 0; step < 120; ++step) {
            const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            // One step in three is taken by the clerk.
            const auto& actor = random.below(3) == 0 ? clerk : owner;
            const auto known = orders(owner.company_id);
            // With no documents yet, the target is an empty pair and steps name an empty id.
            const auto picked =
                known.empty() ? std::pair<std::string, std::string>{} : known[random.below(static_cast<std::int64_t>(known.size()))];
            const std::string& target = picked.first;
            // A step acts on its target's kind; a new document takes any kind.
            const std::string kind = picked.second.empty() || random.below(4) == 0 ? kinds[random.below(4)] : picked.second;
            const std::string before = snapshot(owner.company_id);
            json answer;
            // 17 branches: two saves, three approvals, one void, one complete or cancel, three
            // stock steps, one reach from the rival company and six settlement steps.
            switch (random.below(17)) {
                case 0:
                case 1: {
                    // One save in eight carries a tampered line.
                    auto data = document(kind, random_lines(random, random.below(8) == 0));
                    // Extra fee of 0, 100 or 200.
                    data["orders_extend_fee"] = random.below(3) * 100;
                    const bool customer = kind.starts_with("sales");
                    data[customer ? "store_id" : "supplier_id"] = any_party(random, customer);
                    // One save in three edits the picked document, possibly under another kind or
                    // party.
                    answer = save(actor, kind, data, random.below(3) == 0 ? target : std::string{});
                    break;
                }
                case 2:
                case 8:
                case 9: answer = as(actor, path(kind, "approvedOrders"), {{"ordersId", target}}); break;
                case 3: answer = as(actor, path(kind, "deleteOrders"), {{"ordersId", target}}); break;
                case 4: answer = as(actor, path(kind, random.below(2) ? "completeOrders" : "cancelOrders"), {{"ordersId", target}}); break;
                case 6:
                case 7:
                case 10: {
                    // One in three cancels; the rest apply stock through the first warehouse.
                    const std::string step_action = random.below(3) == 0 ? "cancelOrders" : "applyStockOrders";
                    answer = as(actor, path(kind, step_action), {{"ordersId", target}, {"warehouseId", warehouse}});
                    break;
                }
                case 5: {
                    // Another company's member reaching for this company's documents.
                    answer = act(path(kind, "deleteOrders"), {{"ordersId", target}}, rival.token, rival.company_id);
                    EXPECT_FALSE(succeeded(answer)) << where;
                    break;
                }
                default: answer = settlement_step(random, actor, where);
            }
            // Both invariant checks run after every step, refused or not.
            ASSERT_EQ(broken_books(owner.company_id), "") << where << ": " << answer.dump();
            ASSERT_EQ(broken_settlement(owner.company_id), "") << where << ": " << answer.dump();
            // Every tenth step also checks the reports, drawing from the same random stream, so a
            // seed stays reproducible.
            if (step % 10 == 0) ASSERT_EQ(broken_report(random), "") << where;
            if (!succeeded(answer)) {
                // A refused step must leave every trading row exactly as it was.
                ASSERT_EQ(snapshot(owner.company_id), before) << where << ": " << answer.dump();
            }
            // Time moves on one second per step, so create times differ and orders() keeps a fixed
            // order.
            now += 1000;
        }
        // A number once given is never given again, voided or not.
        const auto taken = store->read([&](db::Connection& db) {
            // Any sales number already issued in this seed.
            auto row = db.query("SELECT orders_no FROM trading_orders WHERE company_id = ? AND kind = 'sales' LIMIT 1", owner.company_id);
            return row.next() ? row.text(0) : std::string{};
        });
        if (taken && !taken->empty()) {
            auto data = document("sales", json::array({line(1, 250)}));
            data["orders_no"] = *taken;
            // A new sales document saved under a used number must be refused with the duplicate
            // message.
            EXPECT_EQ(save(owner, "sales", data).value("message", ""), "单据编号已存在：" + *taken) << "seed " << seed;
        }
        // Nothing in the rival company changed in any step of the seed.
        EXPECT_EQ(snapshot(rival.company_id), rival_before) << "seed " << seed;
    }
}

}  // namespace
}  // namespace cloud::testing

namespace cloud::testing {
namespace {

using nlohmann::json;

// A record as the ledger keeps it, and whether its goods is traced.
struct Ledger {
    // remain_count, in thousandths of a base unit, as the factor 1000 in the serial check shows.
    std::int64_t remain = 0;
    // cost_amount of the record.
    std::int64_t amount = 0;
    // cost_price of the record.
    std::int64_t cost = 0;
    // True when the goods' trace_type is not 0.
    bool traced = false;
    // A defaulted comparison lets broken_ledger skip records a step did not touch.
    friend bool operator==(const Ledger&, const Ledger&) = default;
};

// Seeded sequences of stock documents in and out of two warehouses and
// their voids, over plain, multi-unit, variant, batch, serial and
// both-traced goods, with transfers, counts under the warehouse lock and
// corrections between them, and the negative-stock setting and the cost
// method switched on the way. After every step: only a count's documents
// moved a locked warehouse; R and A are their flow sums, C is
// A/R within rounding (A = R·C under methods 2 and 3), no movement takes R
// below 0 while negatives are refused and traced goods never go below 0,
// batches and in-stock serials add up to R; a void right after its save
// returns the ledger exactly; a refused step changes nothing; the other
// company is untouched.
class StockPropertyTest : public StockFixture {
protected:
    // The clerk may move stock in and out of the main warehouse only, transfer, count and correct
    // counts.
    StockPropertyTest() : clerk(make_user("clerk")), rival(make_user("rival")) {
        add_member(clerk, owner.company_id, "user",
                   {"stock-into", "stock-out", "wh-" + main, "stock-transfer-create", "stock-invetak-create", "stock-edit-count"});
        // both is traced by batch and by serial, as random_line and broken_ledger treat it.
        both = saved_goods("药品", 3, 0);
        nlohmann::json entries = json::array();
        // Two colour variants with their own prices.
        for (const char* colour : {"红", "黄"}) {
            entries.push_back({{"unit", "件"}, {"name", colour}, {"skus", {colour}}, {"price", 500}, {"bid_price", 200}});
        }
        shirt = saved(as_owner("goods/index/saveGoods", {{"goodsId", ""},
                                                         {"data",
                                                          {{"name", "衬衫"},
                                                           {"unit", "件"},
                                                           {"unit_list", {{{"unit", "件"}, {"scale", 1}}}},
                                                           {"spec_list", {{{"name", "颜色"}, {"values", {"红", "黄"}}}}},
                                                           {"sku_diff_price", true},
                                                           {"sku_datas", entries}}}}));
        // Variant ids in position order, so shirt_variants[0] is the first colour.
        store->read([&](db::Connection& db) {
            auto row = db.query("SELECT id FROM goods_skus WHERE goods_id = ? ORDER BY position", shirt);
            while (row.next()) shirt_variants.push_back(row.text(0));
            return true;
        });
    }

    // Keyed by record id.
    std::map<std::string, Ledger> ledger(const std::string& company) {
        return store
            ->read([&](db::Connection& db) {
                std::map<std::string, Ledger> found;
                auto row = db.query(
                    "SELECT r.id, r.remain_count, r.cost_amount, r.cost_price, g.trace_type FROM stock_records r JOIN goods g ON g.id = "
                    "r.goods_id WHERE r.company_id = ?",
                    company);
                while (row.next()) found[row.text(0)] = {row.integer(1), row.integer(2), row.integer(3), row.integer(4) != 0};
                return found;
            })
            .value_or(std::map<std::string, Ledger>{});
    }

    // What a void must give back: records, usable batches, serials in stock.
    std::string holdings(const std::string& company) {
        // A record the void leaves empty counts as none.
        return rows_text(
            *store, company,
            {"SELECT id, remain_count, cost_amount, cost_price FROM stock_records WHERE company_id = ? AND NOT (remain_count = 0 "
             "AND cost_amount = 0 AND cost_price = 0) ORDER BY id",
             "SELECT id, quantity FROM stock_batches WHERE company_id = ? AND state = 1 ORDER BY id",
             "SELECT id, warehouse_id, bn FROM stock_serials WHERE company_id = ? AND state = 1 ORDER BY id"});
    }

    // Every stock row of `company`.
    std::string snapshot(const std::string& company) {
        std::vector<std::string> all;
        // Every stock table of the company plus goods; ORDER BY 1 sorts on the first column.
        for (const char* table : {"stock_orders", "stock_order_lines", "stock_records", "stock_flows", "stock_batches",
                                  "stock_batch_records", "stock_serials", "goods"}) {
            all.push_back(std::string{"SELECT * FROM "} + table + " WHERE company_id = ? ORDER BY 1");
        }
        return rows_text(*store, company, all);
    }

    // The first figure of the ledger that does not hold, or "".
    std::string broken_ledger(const std::map<std::string, Ledger>& before, const std::map<std::string, Ledger>& after, int method,
                              bool refuse_negative) {
        // No company filter: R and A of every record in the store must equal the sums of its
        // flows.
        const auto unbalanced = count(
            "SELECT COUNT(*) FROM stock_records r WHERE remain_count <> (SELECT COALESCE(SUM(delta_count), 0) FROM stock_flows WHERE "
            "record_id = r.id) OR cost_amount <> (SELECT COALESCE(SUM(delta_amount), 0) FROM stock_flows WHERE record_id = r.id)");
        if (unbalanced != 0) return "R or A differs from its flow";
        // For batch-traced goods (types 2 and 3), usable batch quantities for the record's
        // warehouse and variant must add up to R.
        const auto batches = count(
            "SELECT COUNT(*) FROM stock_records r JOIN goods g ON g.id = r.goods_id WHERE g.trace_type IN (2, 3) AND r.remain_count <> "
            "(SELECT COALESCE(SUM(quantity), 0) FROM stock_batches b WHERE b.warehouse_id = r.warehouse_id AND b.goods_id = r.goods_id "
            "AND b.variant_id = r.variant_id AND b.state = 1)");
        if (batches != 0) return "batches differ from R";
        // For serial-traced goods (types 1 and 3), each in-stock serial is one unit, 1000 in R.
        const auto serials = count(
            "SELECT COUNT(*) FROM stock_records r JOIN goods g ON g.id = r.goods_id WHERE g.trace_type IN (1, 3) AND r.remain_count <> "
            "1000 * (SELECT COUNT(*) FROM stock_serials s WHERE s.warehouse_id = r.warehouse_id AND s.goods_id = r.goods_id AND "
            "s.variant_id = r.variant_id AND s.state = 1)");
        if (serials != 0) return "serials in stock differ from R";
        // Only records that exist after the step are checked; a record that vanished is not
        // compared.
        for (const auto& [id, now_at] : after) {
            const auto found = before.find(id);
            // A new record is compared against a zero ledger.
            const Ledger was = found == before.end() ? Ledger{} : found->second;
            // Checked even for records the step did not change.
            if (now_at.traced && now_at.remain < 0) return "traced goods below 0";
            if (now_at == was) continue;
            // gap = A·1000 − C·R, which is 0 when C = A/R exactly; for example, R 3000 and A 900
            // with C 300 gives 900000 − 900000 = 0. __int128 keeps the product from overflowing.
            const __int128 gap = static_cast<__int128>(now_at.amount) * 1000 - static_cast<__int128>(now_at.cost) * now_at.remain;
            // The tolerance R + 500 covers C rounded to a whole unit and A rounded by half; when R
            // is not positive only 500 is allowed.
            const __int128 slack = now_at.remain > 0 ? now_at.remain + 500 : 500;
            if (now_at.remain > 0 && (gap > slack || gap < -slack)) return "C is not A/R";
            // Under methods 2 and 3, A must equal R·C within half a unit whatever R is.
            if (method != 1 && (gap > 500 || gap < -500)) return "A is not R·C";
            // Only a movement that lowers R below 0 further is flagged, so a negative left while
            // negatives were allowed may stay.
            if (refuse_negative && now_at.remain < 0 && now_at.remain < was.remain) return "R went below 0";
        }
        return "";
    }

    // A line of `goods` taking or bringing `units` base units, with the
    // batches or serials it needs.
    // `tag` makes new serial numbers unique to the step.
    json random_line(SplitMix64& random, const std::string& goods, const std::string& warehouse, bool incoming, const std::string& tag) {
        const bool batch = goods == batched || goods == both;
        const bool serialised = goods == serial || goods == both;
        // Serial lines take 1 to 3 units, all others 1 to 30.
        std::int64_t count = 1 + random.below(serialised ? 3 : 30);
        // The price is in steps of 10, from 0 to 3990.
        json entry{{"goods_id", goods}, {"goods_unit", goods == shirt ? "件" : "瓶"}, {"goods_price", 10 * random.below(400)}};
        if (goods == shirt) entry["goods_sku_id"] = shirt_variants[random.below(2)];
        // Cola is sometimes counted in its second unit.
        if (goods == cola && random.below(3) == 0) entry["goods_unit"] = "箱";
        // The first usable batch; with none, the id and number are none and the quantity 0.
        const auto [bn_id, bn, left] = usable_batch(goods, warehouse);
        std::vector<std::string> numbers;
        // Outgoing serial lines take serials already in stock, from the chosen batch when the
        // goods is batch-traced too.
        if (serialised && !incoming) numbers = in_stock_serials(goods, warehouse, batch ? bn : std::string{}, count);
        if (serialised && incoming) {
            // Incoming serials are new and unique per step through tag.
            for (std::int64_t i = 0; i < count; ++i) numbers.push_back("S" + tag + "-" + std::to_string(i));
        }
        // Serial lines count what was found, which can be fewer than asked, or 0.
        if (serialised) count = static_cast<std::int64_t>(numbers.size());
        if (batch && !incoming) {
            // A batch line without serials takes at most the batch's whole units; left is in
            // thousandths, so 2500 allows 2.
            if (!serialised) count = std::min<std::int64_t>(count, left / 1000);
            entry["bnlist"] = {{{"bn_id", bn_id}, {"bn", bn}, {"quantity", count}}};
        } else if (batch) {
            // Incoming batch lines go to batch B0, B1 or B2.
            entry["bnlist"] = {{{"bn", "B" + std::to_string(random.below(3))}, {"quantity", count}}};
        }
        if (serialised) {
            json list = json::array();
            for (const auto& sn : numbers) list.push_back({{"sn", sn}, {"remark", ""}});
            entry["snlist"] = list;
        }
        // Set last, after the serial and batch adjustments.
        entry["goods_cnt"] = count;
        return entry;
    }

    // Serials in stock at `warehouse`, of batch `bn` when given.
    std::vector<std::string> in_stock_serials(const std::string& goods, const std::string& warehouse, const std::string& bn,
                                              std::int64_t wanted) {
        return store
            ->read([&](db::Connection& db) {
                std::vector<std::string> found;
                // bn is bound twice, so an empty bn matches serials of any batch; the limit caps
                // them at wanted.
                auto row = db.query(
                    "SELECT sn FROM stock_serials WHERE goods_id = ? AND warehouse_id = ? AND state = 1 AND (? = '' OR bn = ?) ORDER BY sn "
                    "LIMIT ?",
                    goods, warehouse, bn, bn, wanted);
                while (row.next()) found.push_back(row.text(0));
                return found;
            })
            .value_or(std::vector<std::string>{});
    }

    std::tuple<std::string, std::string, std::int64_t> usable_batch(const std::string& goods, const std::string& warehouse) {
        return store
            ->read([&](db::Connection& db) {
                auto row = db.query(
                    "SELECT id, bn, quantity FROM stock_batches WHERE goods_id = ? AND warehouse_id = ? AND state = 1 AND quantity > 0 "
                    "ORDER BY bn LIMIT 1",
                    goods, warehouse);
                // The none tuple makes an outgoing batch line name a batch that does not exist.
                return row.next() ? std::tuple{row.text(0), row.text(1), row.integer(2)} : std::tuple{"none", "none", std::int64_t{0}};
            })
            .value_or(std::tuple{"none", "none", std::int64_t{0}});
    }

    json as(const SignedInUser& actor, const std::string& action, const json& data) {
        // Always acts in the owner's company, whoever the actor is.
        return act(action, data, actor.token, owner.company_id);
    }

    // Saved, approved and executed in three calls; the answer of the first refused.
    json executed(const SignedInUser& actor, const std::string& area, const json& data) {
        // Answers the first refused step, or else the answer of the process step.
        const auto saved_answer = as(actor, "stock/" + area + "/saveOrders", {{"data", data}, {"ordersId", ""}});
        if (!succeeded(saved_answer)) return saved_answer;
        const json id{{"ordersId", saved_answer["data"]}};
        const auto approved = as(actor, "stock/" + area + "/approvedOrders", id);
        return succeeded(approved) ? as(actor, "stock/" + area + "/processOrders", id) : approved;
    }

    // Untraced goods mostly, now and then a traced one that must be refused.
    json plain_line(SplitMix64& random, const std::string& count_field) {
        const std::string goods_ids[] = {cola, cola, shirt, batched};
        // Cola appears twice in the list, so about half the lines are cola.
        const std::string goods = goods_ids[random.below(4)];
        json entry{{"goods_id", goods}, {"goods_unit", goods == shirt ? "件" : "瓶"}, {"goods_price", 10 * random.below(400)}};
        if (goods == shirt) entry["goods_sku_id"] = shirt_variants[random.below(2)];
        // 0 to 29.999, with three decimals.
        entry[count_field] = static_cast<double>(random.below(30'000)) / 1000;
        return entry;
    }

    // A transfer between the two warehouses executed, or a live one voided.
    json transfer_step(SplitMix64& random, const SignedInUser& actor) {
        // One time in four, the newest live transfer is voided instead; with none, the id is
        // empty.
        if (random.below(4) == 0) {
            const auto id = live_id("stock_transfers");
            return as(actor, "stock/transfer/deleteOrders", {{"ordersId", id}});
        }
        const bool forth = random.below(2) == 0;
        json lines = json::array({plain_line(random, "goods_cnt")});
        return executed(
            actor, "transfer",
            {{"out_warehouse_id", forth ? main : second}, {"into_warehouse_id", forth ? second : main}, {"orders_goods", lines}});
    }

    // A warehouse locked or unlocked, a count of one executed, or a live one voided.
    json count_step(SplitMix64& random, const SignedInUser& actor) {
        const std::string& warehouse = random.below(2) == 0 ? main : second;
        const auto choice = random.below(6);
        // Locks two times in three and unlocks otherwise.
        if (choice == 0) return as(actor, "stock/warehouse/updateLock", {{"id", warehouse}, {"locked", random.below(3) != 0}});
        // Voids the newest live count; with none, the id is empty.
        if (choice == 1) return as(actor, "stock/invetak/deleteOrders", {{"ordersId", live_id("stock_counts")}});
        json lines = json::array({plain_line(random, "actual_cnt")});
        return executed(actor, "invetak", {{"warehouse_id", warehouse}, {"orders_goods", lines}});
    }

    // 改库量 of a plain goods in one warehouse.
    json correction_step(SplitMix64& random, const SignedInUser& actor) {
        const std::string& warehouse = random.below(2) == 0 ? main : second;
        // An empty sku_id names the goods without a variant.
        const json row{{"sku_id", ""},
                       {"warehouse_id", warehouse},
                       {"remain_count", static_cast<double>(random.below(20'000)) / 1000},
                       {"cost_price", 10 * random.below(300)}};
        return as(actor, "stock/goods/updateGoodsStock", {{"goodsId", cola}, {"warehouseId", warehouse}, {"stockData", {row}}});
    }

    std::string live_id(const std::string& table) {
        return store
            ->read([&](db::Connection& db) {
                // No company filter: the newest live row of the table; an empty id when there is
                // none.
                auto row = db.query("SELECT id FROM " + table + " WHERE voided = 0 ORDER BY create_time DESC, id LIMIT 1");
                return row.next() ? row.text(0) : std::string{};
            })
            .value_or(std::string{});
    }

    // Flows after `seq` in a warehouse locked now that no count wrote.
    std::int64_t locked_moves(std::int64_t seq) {
        // seq grows with each flow, so only flows written during this step are counted.
        return count(
            "SELECT COUNT(*) FROM stock_flows f JOIN stock_records r ON r.id = f.record_id JOIN warehouses w ON w.id = r.warehouse_id "
            "JOIN stock_orders o ON o.id = f.orders_id WHERE f.seq > " +
            std::to_string(seq) + " AND w.state = 2 AND o.written_by <> 'invetak'");
    }

    // Clears a record by its id, a variant or a goods, in one warehouse or
    // in all; once it succeeds nothing in its scope holds stock. A refused
    // clear (traced goods in stock, no right) is checked as every refused
    // step is.
    json clear_step(SplitMix64& random, const SignedInUser& actor, const std::string& where) {
        const std::string goods_ids[] = {cola, batched, serial, both, shirt};
        const auto& goods = goods_ids[random.below(5)];
        json request{{"goodsId", goods}};
        const auto scope = random.below(3);
        // Scope 0 names one record; scope 1 names a shirt variant when the goods is the shirt;
        // otherwise the whole goods.
        if (scope == 0) request["stockId"] = any_record(goods);
        if (scope == 1 && goods == shirt) request["goodsSkuId"] = shirt_variants[random.below(2)];
        // Half the clears are limited to one warehouse.
        if (random.below(2) == 0) request["warehouseId"] = random.below(2) == 0 ? main : second;
        const auto answer = act("stock/goods/deleteGoods", request, actor.token, owner.company_id);
        if (!succeeded(answer)) return answer;
        const auto text = [&](const char* key) { return request.value(key, std::string{}); };
        // The same scope as the request: an empty field matches every value.
        const auto left =
            count("SELECT COUNT(*) FROM stock_records WHERE goods_id = '" + goods + "' AND remain_count <> 0 AND ('" + text("stockId") +
                  "' = '' OR id = '" + text("stockId") + "') AND ('" + text("goodsSkuId") + "' = '' OR variant_id = '" +
                  text("goodsSkuId") + "') AND ('" + text("warehouseId") + "' = '' OR warehouse_id = '" + text("warehouseId") + "')");
        EXPECT_EQ(left, 0) << where << ": " << request.dump();
        return answer;
    }

    std::string any_record(const std::string& goods) {
        return store
            ->read([&](db::Connection& db) {
                // The record with the most stock first; none when the goods has no record.
                auto row = db.query("SELECT id FROM stock_records WHERE goods_id = ? ORDER BY remain_count DESC, id LIMIT 1", goods);
                return row.next() ? row.text(0) : std::string{"none"};
            })
            .value_or(std::string{"none"});
    }

    std::vector<std::string> documents() {
        return store
            ->read([&](db::Connection& db) {
                std::vector<std::string> found;
                auto row = db.query("SELECT id FROM stock_orders WHERE company_id = ? ORDER BY create_time, id", owner.company_id);
                while (row.next()) found.push_back(row.text(0));
                return found;
            })
            .value_or(std::vector<std::string>{});
    }

    SignedInUser clerk;
    SignedInUser rival;
    std::string both;
    std::string shirt;
    std::vector<std::string> shirt_variants;
};

TEST_F(StockPropertyTest, RandomMovementsKeepTheLedger) {
    const int incoming_kinds[] = {2, 9, 1};
    const int outgoing_kinds[] = {-9, -5, -3};
    // The method and the negative rule carry across seeds, since only choice 0 changes them.
    int method = 1;
    bool refuse_negative = false;
    for (const auto seed : seeds()) {
        SplitMix64 random{seed};
        const std::string rival_before = snapshot(rival.company_id);
        for (int step = 0; step < 150; ++step) {
            const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            const auto& actor = random.below(4) == 0 ? clerk : owner;
            const std::string before = snapshot(owner.company_id);
            const auto ledger_before = ledger(owner.company_id);
            const auto held_before = holdings(owner.company_id);
            // Stock documents before the step, as candidates for a void.
            const auto known = documents();
            json answer;
            // The highest flow seq before the step, so locked_moves sees only this step's flows.
            const auto flows_before = count("SELECT COALESCE(MAX(seq), 0) FROM stock_flows");
            // 13 choices. 10 to 12 are transfer, count and correction, 0 switches settings, 1
            // voids and 2 clears. The rest save a movement, as does 1 when there are no documents.
            const auto choice = random.below(13);
            if (choice == 10) {
                answer = transfer_step(random, actor);
            } else if (choice == 11) {
                answer = count_step(random, actor);
            } else if (choice == 12) {
                answer = correction_step(random, actor);
            } else if (choice == 0) {
                refuse_negative = random.below(2) == 0;
                setting("stock", {{"disableZeroStockOut", refuse_negative}});
                method = 1 + static_cast<int>(random.below(3));
                setting("global", {{"costCaclType", method}});
                // A settings change has no answer of its own; code 0 marks it as succeeded.
                answer = json{{"code", 0}};
            } else if (choice == 1 && !known.empty()) {
                const auto& target = known[random.below(static_cast<std::int64_t>(known.size()))];
                // One void in five is tried by the rival company and must be refused with nothing
                // changed.
                answer = random.below(5) == 0 ? act("stock/orders/deleteOrders", {{"ordersId", target}}, rival.token, rival.company_id)
                                              : void_document(target, &actor);
            } else if (choice == 2) {
                answer = clear_step(random, actor, where);
            } else {
                const bool incoming = random.below(2) == 0;
                const int kind = incoming ? incoming_kinds[random.below(3)] : outgoing_kinds[random.below(3)];
                const std::string& warehouse = random.below(3) == 0 ? second : main;
                const std::string goods_ids[] = {cola, batched, serial, both, shirt};
                json lines = json::array();
                // Each movement has 1 or 2 lines.
                for (std::int64_t i = 1 + random.below(2); i > 0; --i) {
                    lines.push_back(random_line(random, goods_ids[random.below(5)], warehouse, incoming,
                                                std::to_string(seed) + "-" + std::to_string(step)));
                }
                answer = move(kind, lines, warehouse, &actor);
                // One successful movement in four is voided at once by the owner.
                if (succeeded(answer) && random.below(4) == 0) {
                    const std::string saved_state = snapshot(owner.company_id);
                    const auto voided = void_document(answer["data"], &owner);
                    // Only the negative-stock rule may keep it: returning an inflow onto a negative balance.
                    if (succeeded(voided)) {
                        ASSERT_EQ(holdings(owner.company_id), held_before) << where << ": a void right after its save";
                    } else {
                        // A void may be refused only as STOCK_SHORT, and must then leave every row
                        // as the save left it.
                        ASSERT_EQ(voided.value("code", ""), "STOCK_SHORT") << where << ": " << voided.dump();
                        ASSERT_EQ(snapshot(owner.company_id), saved_state) << where << ": " << voided.dump();
                    }
                }
            }
            const auto ledger_after = ledger(owner.company_id);
            // A void puts back the values before its document exactly, as the
            // method then valued them: A = R·C holds only for later movements.
            const int valued_by = choice == 1 ? 1 : method;
            // The ledger checks cover every branch, including refused ones.
            ASSERT_EQ(broken_ledger(ledger_before, ledger_after, valued_by, refuse_negative), "") << where << ": " << answer.dump();
            // Only count documents may move a locked warehouse.
            ASSERT_EQ(locked_moves(flows_before), 0) << where << ": only a count moves a locked warehouse";
            if (!succeeded(answer)) ASSERT_EQ(snapshot(owner.company_id), before) << where << ": " << answer.dump();
            now += 1000;
        }
        EXPECT_EQ(snapshot(rival.company_id), rival_before) << "seed " << seed;
    }
}

// A count into a warehouse where its goods have no record, one row per cost
// method: the ledger holds, the surplus enters at the count's own amount
// under the moving average and at the method's cost otherwise, and the
// count's void leaves nothing behind.
TEST_F(StockPropertyTest, ACountIntoAWarehouseWithoutRecordsKeepsTheLedger) {
    const struct {
        int method;
        const char* name;
    } methods[] = {{1, "moving average"}, {2, "last purchase price"}, {3, "fixed cost"}};
    for (const auto seed : seeds()) {
        SplitMix64 random{seed};
        for (const auto& row : methods) {
            const std::string where = "seed " + std::to_string(seed) + ", " + row.name;
            setting("global", {{"costCaclType", row.method}});
            // A fresh warehouse per seed and method, so its goods have no records yet.
            const auto warehouse = saved(
                as_owner("stock/warehouse/save",
                         {{"data", {{"name", "盘" + std::to_string(seed) + "-" + std::to_string(row.method)}, {"state", 1}}}, {"id", ""}}));
            // Locked, so only the count may move it.
            saved(as_owner("stock/warehouse/updateLock", {{"id", warehouse}, {"locked", true}}));
            json lines = json::array();
            // Cola and each shirt variant, with random counts and prices.
            for (const auto& [goods, variant] :
                 {std::pair{cola, std::string{}}, std::pair{shirt, shirt_variants[0]}, std::pair{shirt, shirt_variants[1]}}) {
                json entry{{"goods_id", goods},
                           {"goods_unit", goods == shirt ? "件" : "瓶"},
                           {"actual_cnt", static_cast<double>(1 + random.below(30'000)) / 1000},
                           {"goods_price", static_cast<double>(1 + random.below(40'000)) / 10}};
                if (!variant.empty()) entry["goods_sku_id"] = variant;
                lines.push_back(entry);
            }
            const auto held_before = holdings(owner.company_id);
            const auto ledger_before = ledger(owner.company_id);
            const auto id = saved(
                as_owner("stock/invetak/saveOrders", {{"data", {{"warehouse_id", warehouse}, {"orders_goods", lines}}}, {"ordersId", ""}}));
            saved(as_owner("stock/invetak/approvedOrders", {{"ordersId", id}}));
            saved(as_owner("stock/invetak/processOrders", {{"ordersId", id}}));
            // The count's movements must keep the ledger under the method in force.
            ASSERT_EQ(broken_ledger(ledger_before, ledger(owner.company_id), row.method, false), "") << where;
            // The total amount booked in the new warehouse.
            const auto booked = count("SELECT COALESCE(SUM(cost_amount), 0) FROM stock_records WHERE warehouse_id = '" + warehouse + "'");
            const auto overage = count("SELECT overage_money FROM stock_counts WHERE id = '" + id + "'");
            if (row.method == 1) {
                // Under the moving average, the booked amount equals the count's surplus money.
                EXPECT_EQ(booked, overage) << where;
            } else {
                // No purchase came in: both methods fall back on the 进货价.
                EXPECT_EQ(count("SELECT COUNT(*) FROM stock_records r WHERE r.warehouse_id = '" + warehouse +
                                "' AND r.cost_price <> (SELECT s.bid_price FROM goods_skus s JOIN goods g ON g.id = s.goods_id WHERE "
                                "s.goods_id = r.goods_id AND s.unit = g.unit AND (r.variant_id = '' OR s.id = r.variant_id) ORDER BY "
                                "s.position LIMIT 1)"),
                          0)
                    << where;
            }
            // The void must leave holdings as they were before the count.
            saved(as_owner("stock/invetak/deleteOrders", {{"ordersId", id}}));
            EXPECT_EQ(holdings(owner.company_id), held_before) << where;
        }
    }
}

}  // namespace
}  // namespace cloud::testing
