// Seeded sequences of trading document actions, stock steps and their undo
// by an administrator and a limited clerk, with a member of another company
// reaching in. After every step the books must hold: header figures are the
// sums of the lines, each line's stocked count is what its live stock lines
// moved and the state follows it, open = total − settled, a refused step
// changes nothing; numbers are never handed out twice and the other company
// stays untouched. CI runs fixed seeds; BOOKS_SEEDS="1,2,3" runs others by
// hand, and a failure names its seed and step.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cloud/documents/settlement.hpp"
#include "stock_fixture.hpp"
#include "trading_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

// Our own generator, so a seed means the same sequence on every machine.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // In [0, bound).
    std::int64_t below(std::int64_t bound) { return static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(bound)); }

private:
    std::uint64_t state_;
};

std::vector<std::uint64_t> seeds() {
    const char* given = std::getenv("BOOKS_SEEDS");
    if (!given) return {1, 7, 42, 2024};
    std::vector<std::uint64_t> list;
    std::stringstream text{given};
    for (std::string item; std::getline(text, item, ',');) list.push_back(std::stoull(item));
    return list;
}

// The rows each query answers for `company`, as text to compare.
std::string rows_text(db::Store& store, const std::string& company, const std::vector<std::string>& queries) {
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
    BooksPropertyTest() : clerk(make_user("clerk")), rival(make_user("rival")) {
        const auto warehouses = rows(as_owner("stock/warehouse/list", {{"simple", true}}));
        if (!warehouses.empty()) warehouse = warehouses[0]["_id"];
        add_member(clerk, owner.company_id, "user",
                   {"sales-orders-query", "sales-orders-create", "sales-refund-query", "sales-refund-create", "purchase-orders-query",
                    "purchase-orders-create", "sales-orders-approve"});
    }

    // Every trading row of `company`, in a fixed order.
    std::string snapshot(const std::string& company) {
        return rows_text(
            *store, company,
            {"SELECT * FROM trading_orders WHERE company_id = ? ORDER BY id",
             "SELECT * FROM trading_lines WHERE company_id = ? ORDER BY id", "SELECT * FROM stock_records WHERE company_id = ? ORDER BY id",
             "SELECT * FROM stock_orders WHERE company_id = ? ORDER BY id"});
    }

    // Header figures against their lines and the settled amounts.
    std::string broken_books(const std::string& company) {
        return store
            ->read([&](db::Connection& db) {
                auto row = db.query(
                    "SELECT o.orders_no FROM trading_orders o WHERE o.company_id = ? AND ("
                    "o.goods_total_money <> (SELECT ifnull(sum(total_money), 0) FROM trading_lines l WHERE l.orders_id = o.id) OR "
                    "o.goods_total_count <> (SELECT ifnull(sum(goods_cnt), 0) FROM trading_lines l WHERE l.orders_id = o.id) OR "
                    "o.orders_total_money <> o.goods_total_money + o.orders_extend_fee - o.orders_discount_money OR "
                    "o.orders_discount_money < 0 OR o.orders_discount_money > max(o.goods_total_money, 0) OR "
                    "o.settle_money + o.settle_discount_money + o.settle_chargeoff_money > o.orders_total_money OR "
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
                return row.next() ? row.text(0) : std::string{};
            })
            .value_or(std::string{"unreadable"});
    }

    // (id, kind) of every document of `company`.
    std::vector<std::pair<std::string, std::string>> orders(const std::string& company) {
        return store
            ->read([&](db::Connection& db) {
                std::vector<std::pair<std::string, std::string>> found;
                auto row = db.query("SELECT id, kind FROM trading_orders WHERE company_id = ? ORDER BY create_time, id", company);
                while (row.next()) found.emplace_back(row.text(0), row.text(1));
                return found;
            })
            .value_or(std::vector<std::pair<std::string, std::string>>{});
    }

    json random_lines(SplitMix64& random, bool tamper) {
        json lines = json::array();
        const auto count = 1 + random.below(4);
        for (std::int64_t i = 0; i < count; ++i) {
            const double cnt = static_cast<double>(1 + random.below(2000)) / 100;
            const double price = static_cast<double>(random.below(50000)) / 10;
            const bool box = random.below(2) == 0;
            auto entry = line(cnt, price, box ? "箱" : "瓶");
            entry["total_money"] = std::round(cnt * price * 10) / 10 + (tamper && i == 0 ? 5 : 0);
            lines.push_back(entry);
        }
        return lines;
    }

    const std::vector<std::string> kinds{"sales", "sales-refund", "purchase", "purchase-refund"};
    SignedInUser clerk;
    SignedInUser rival;
    std::string warehouse;
};

TEST_F(BooksPropertyTest, RandomSequencesKeepTheBooks) {
    for (const auto seed : seeds()) {
        SplitMix64 random{seed};
        const std::string rival_before = snapshot(rival.company_id);
        for (int step = 0; step < 120; ++step) {
            const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            const auto& actor = random.below(3) == 0 ? clerk : owner;
            const auto known = orders(owner.company_id);
            const auto picked =
                known.empty() ? std::pair<std::string, std::string>{} : known[random.below(static_cast<std::int64_t>(known.size()))];
            const std::string& target = picked.first;
            // A step acts on its target's kind; a new document takes any kind.
            const std::string kind = picked.second.empty() || random.below(4) == 0 ? kinds[random.below(4)] : picked.second;
            const std::string before = snapshot(owner.company_id);
            json answer;
            switch (random.below(12)) {
                case 0:
                case 1: {
                    auto data = document(kind, random_lines(random, random.below(8) == 0));
                    data["orders_extend_fee"] = random.below(3) * 100;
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
                default: {
                    const bool ok =
                        store
                            ->transaction([&](db::Connection& db) {
                                const Scope scope{db, owner.company_id, owner.user_id, nullptr, now};
                                documents::SettlementShare share{"settle-" + std::to_string(step), 10 * random.below(3000)};
                                return documents::apply_settlement(scope, services->document_listeners, kind, target, share).ok();
                            })
                            .value_or(false);
                    answer = ok ? json{{"code", 0}} : json{{"code", "REFUSED"}};
                }
            }
            ASSERT_EQ(broken_books(owner.company_id), "") << where << ": " << answer.dump();
            if (!succeeded(answer)) {
                ASSERT_EQ(snapshot(owner.company_id), before) << where << ": " << answer.dump();
            }
            now += 1000;
        }
        // A number once given is never given again, voided or not.
        const auto taken = store->read([&](db::Connection& db) {
            auto row = db.query("SELECT orders_no FROM trading_orders WHERE company_id = ? AND kind = 'sales' LIMIT 1", owner.company_id);
            return row.next() ? row.text(0) : std::string{};
        });
        if (taken && !taken->empty()) {
            auto data = document("sales", json::array({line(1, 250)}));
            data["orders_no"] = *taken;
            EXPECT_EQ(save(owner, "sales", data).value("message", ""), "单据编号已存在：" + *taken) << "seed " << seed;
        }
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
    std::int64_t remain = 0;
    std::int64_t amount = 0;
    std::int64_t cost = 0;
    bool traced = false;
    friend bool operator==(const Ledger&, const Ledger&) = default;
};

// Seeded sequences of stock documents in and out of two warehouses and
// their voids, over plain, multi-unit, variant, batch, serial and
// both-traced goods, with the negative-stock setting and the cost method
// switched on the way. After every step: R and A are their flow sums, C is
// A/R within rounding (A = R·C under methods 2 and 3), no movement takes R
// below 0 while negatives are refused and traced goods never go below 0,
// batches and in-stock serials add up to R; a void right after its save
// returns the ledger exactly; a refused step changes nothing; the other
// company is untouched.
class StockPropertyTest : public StockFixture {
protected:
    StockPropertyTest() : clerk(make_user("clerk")), rival(make_user("rival")) {
        add_member(clerk, owner.company_id, "user", {"stock-into", "stock-out", "wh-" + main});
        both = saved_goods("药品", 3, 0);
        nlohmann::json entries = json::array();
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
        store->read([&](db::Connection& db) {
            auto row = db.query("SELECT id FROM goods_skus WHERE goods_id = ? ORDER BY position", shirt);
            while (row.next()) shirt_variants.push_back(row.text(0));
            return true;
        });
    }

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
        for (const char* table : {"stock_orders", "stock_order_lines", "stock_records", "stock_flows", "stock_batches",
                                  "stock_batch_records", "stock_serials", "goods"}) {
            all.push_back(std::string{"SELECT * FROM "} + table + " WHERE company_id = ? ORDER BY 1");
        }
        return rows_text(*store, company, all);
    }

    // The first figure of the ledger that does not hold, or "".
    std::string broken_ledger(const std::map<std::string, Ledger>& before, const std::map<std::string, Ledger>& after, int method,
                              bool refuse_negative) {
        const auto unbalanced = count(
            "SELECT COUNT(*) FROM stock_records r WHERE remain_count <> (SELECT COALESCE(SUM(delta_count), 0) FROM stock_flows WHERE "
            "record_id = r.id) OR cost_amount <> (SELECT COALESCE(SUM(delta_amount), 0) FROM stock_flows WHERE record_id = r.id)");
        if (unbalanced != 0) return "R or A differs from its flow";
        const auto batches = count(
            "SELECT COUNT(*) FROM stock_records r JOIN goods g ON g.id = r.goods_id WHERE g.trace_type IN (2, 3) AND r.remain_count <> "
            "(SELECT COALESCE(SUM(quantity), 0) FROM stock_batches b WHERE b.warehouse_id = r.warehouse_id AND b.goods_id = r.goods_id "
            "AND b.variant_id = r.variant_id AND b.state = 1)");
        if (batches != 0) return "batches differ from R";
        const auto serials = count(
            "SELECT COUNT(*) FROM stock_records r JOIN goods g ON g.id = r.goods_id WHERE g.trace_type IN (1, 3) AND r.remain_count <> "
            "1000 * (SELECT COUNT(*) FROM stock_serials s WHERE s.warehouse_id = r.warehouse_id AND s.goods_id = r.goods_id AND "
            "s.variant_id = r.variant_id AND s.state = 1)");
        if (serials != 0) return "serials in stock differ from R";
        for (const auto& [id, now_at] : after) {
            const auto found = before.find(id);
            const Ledger was = found == before.end() ? Ledger{} : found->second;
            if (now_at.traced && now_at.remain < 0) return "traced goods below 0";
            if (now_at == was) continue;
            const __int128 gap = static_cast<__int128>(now_at.amount) * 1000 - static_cast<__int128>(now_at.cost) * now_at.remain;
            const __int128 slack = now_at.remain > 0 ? now_at.remain + 500 : 500;
            if (now_at.remain > 0 && (gap > slack || gap < -slack)) return "C is not A/R";
            if (method != 1 && (gap > 500 || gap < -500)) return "A is not R·C";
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
        std::int64_t count = 1 + random.below(serialised ? 3 : 30);
        json entry{{"goods_id", goods}, {"goods_unit", goods == shirt ? "件" : "瓶"}, {"goods_price", 10 * random.below(400)}};
        if (goods == shirt) entry["goods_sku_id"] = shirt_variants[random.below(2)];
        if (goods == cola && random.below(3) == 0) entry["goods_unit"] = "箱";
        const auto [bn_id, bn, left] = usable_batch(goods, warehouse);
        std::vector<std::string> numbers;
        if (serialised && !incoming) numbers = in_stock_serials(goods, warehouse, batch ? bn : std::string{}, count);
        if (serialised && incoming) {
            for (std::int64_t i = 0; i < count; ++i) numbers.push_back("S" + tag + "-" + std::to_string(i));
        }
        if (serialised) count = static_cast<std::int64_t>(numbers.size());
        if (batch && !incoming) {
            if (!serialised) count = std::min<std::int64_t>(count, left / 1000);
            entry["bnlist"] = {{{"bn_id", bn_id}, {"bn", bn}, {"quantity", count}}};
        } else if (batch) {
            entry["bnlist"] = {{{"bn", "B" + std::to_string(random.below(3))}, {"quantity", count}}};
        }
        if (serialised) {
            json list = json::array();
            for (const auto& sn : numbers) list.push_back({{"sn", sn}, {"remark", ""}});
            entry["snlist"] = list;
        }
        entry["goods_cnt"] = count;
        return entry;
    }

    // Serials in stock at `warehouse`, of batch `bn` when given.
    std::vector<std::string> in_stock_serials(const std::string& goods, const std::string& warehouse, const std::string& bn,
                                              std::int64_t wanted) {
        return store
            ->read([&](db::Connection& db) {
                std::vector<std::string> found;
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
                return row.next() ? std::tuple{row.text(0), row.text(1), row.integer(2)} : std::tuple{"none", "none", std::int64_t{0}};
            })
            .value_or(std::tuple{"none", "none", std::int64_t{0}});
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
        if (scope == 0) request["stockId"] = any_record(goods);
        if (scope == 1 && goods == shirt) request["goodsSkuId"] = shirt_variants[random.below(2)];
        if (random.below(2) == 0) request["warehouseId"] = random.below(2) == 0 ? main : second;
        const auto answer = act("stock/goods/deleteGoods", request, actor.token, owner.company_id);
        if (!succeeded(answer)) return answer;
        const auto text = [&](const char* key) { return request.value(key, std::string{}); };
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
            const auto known = documents();
            json answer;
            const auto choice = random.below(10);
            if (choice == 0) {
                refuse_negative = random.below(2) == 0;
                setting("stock", {{"disableZeroStockOut", refuse_negative}});
                method = 1 + static_cast<int>(random.below(3));
                setting("global", {{"costCaclType", method}});
                answer = json{{"code", 0}};
            } else if (choice == 1 && !known.empty()) {
                const auto& target = known[random.below(static_cast<std::int64_t>(known.size()))];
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
                for (std::int64_t i = 1 + random.below(2); i > 0; --i) {
                    lines.push_back(random_line(random, goods_ids[random.below(5)], warehouse, incoming,
                                                std::to_string(seed) + "-" + std::to_string(step)));
                }
                answer = move(kind, lines, warehouse, &actor);
                if (succeeded(answer) && random.below(4) == 0) {
                    const std::string saved_state = snapshot(owner.company_id);
                    const auto voided = void_document(answer["data"], &owner);
                    // Only the negative-stock rule may keep it: returning an inflow onto a negative balance.
                    if (succeeded(voided)) {
                        ASSERT_EQ(holdings(owner.company_id), held_before) << where << ": a void right after its save";
                    } else {
                        ASSERT_EQ(voided.value("code", ""), "STOCK_SHORT") << where << ": " << voided.dump();
                        ASSERT_EQ(snapshot(owner.company_id), saved_state) << where << ": " << voided.dump();
                    }
                }
            }
            const auto ledger_after = ledger(owner.company_id);
            ASSERT_EQ(broken_ledger(ledger_before, ledger_after, method, refuse_negative), "") << where << ": " << answer.dump();
            if (!succeeded(answer)) ASSERT_EQ(snapshot(owner.company_id), before) << where << ": " << answer.dump();
            now += 1000;
        }
        EXPECT_EQ(snapshot(rival.company_id), rival_before) << "seed " << seed;
    }
}

}  // namespace
}  // namespace cloud::testing
