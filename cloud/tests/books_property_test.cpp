// Seeded sequences of trading document actions by an administrator and a
// limited clerk in two companies; after every step the books must hold:
// header figures are the sums of the lines, open = total − settled, a
// refused step changes nothing, numbers stay unique, and the other company
// is untouched by it and cannot reach this one. CI runs fixed seeds; BOOKS_SEEDS="1,2,3" runs others by hand.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cloud/documents/settlement.hpp"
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

class BooksPropertyTest : public TradingFixture {
protected:
    BooksPropertyTest() : clerk(make_user("clerk")), rival(make_user("rival")) {
        add_member(clerk, owner.company_id, "user",
                   {"sales-orders-query", "sales-orders-create", "sales-refund-query", "sales-refund-create", "purchase-orders-query",
                    "purchase-orders-create", "sales-orders-approve"});
    }

    // Every trading row of `company`, in a fixed order.
    std::string snapshot(const std::string& company) {
        return store
            ->read([&](db::Connection& db) {
                std::string text;
                auto orders = db.query("SELECT * FROM trading_orders WHERE company_id = ? ORDER BY id", company);
                while (orders.next()) {
                    for (int c = 0; c < orders.column_count(); ++c) text += orders.text(c) + "|";
                    text += "\n";
                }
                auto lines = db.query("SELECT * FROM trading_lines WHERE company_id = ? ORDER BY orders_id, position", company);
                while (lines.next()) {
                    for (int c = 0; c < lines.column_count(); ++c) text += lines.text(c) + "|";
                    text += "\n";
                }
                return text;
            })
            .value_or(std::string{});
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
                    "(o.settle_state = 0) <> (o.settle_money + o.settle_discount_money + o.settle_chargeoff_money = 0)) LIMIT 1",
                    company);
                return row.next() ? row.text(0) : std::string{};
            })
            .value_or(std::string{"unreadable"});
    }

    std::vector<std::string> order_ids(const std::string& company) {
        return store
            ->read([&](db::Connection& db) {
                std::vector<std::string> ids;
                auto row = db.query("SELECT id FROM trading_orders WHERE company_id = ? ORDER BY create_time, id", company);
                while (row.next()) ids.push_back(row.text(0));
                return ids;
            })
            .value_or(std::vector<std::string>{});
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
};

TEST_F(BooksPropertyTest, RandomSequencesKeepTheBooks) {
    for (const auto seed : seeds()) {
        SplitMix64 random{seed};
        const std::string rival_before = snapshot(rival.company_id);
        for (int step = 0; step < 60; ++step) {
            const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            const auto& kind = kinds[random.below(static_cast<std::int64_t>(kinds.size()))];
            const auto& actor = random.below(3) == 0 ? clerk : owner;
            const auto ids = order_ids(owner.company_id);
            const std::string target = ids.empty() ? std::string{} : ids[random.below(static_cast<std::int64_t>(ids.size()))];
            const std::string before = snapshot(owner.company_id);
            json answer;
            switch (random.below(7)) {
                case 0:
                case 1: {
                    auto data = document(kind, random_lines(random, random.below(8) == 0));
                    data["orders_extend_fee"] = random.below(3) * 100;
                    answer = save(actor, kind, data, random.below(3) == 0 ? target : std::string{});
                    break;
                }
                case 2: answer = as(actor, path(kind, "approvedOrders"), {{"ordersId", target}}); break;
                case 3: answer = as(actor, path(kind, "deleteOrders"), {{"ordersId", target}}); break;
                case 4: answer = as(actor, path(kind, random.below(2) ? "completeOrders" : "cancelOrders"), {{"ordersId", target}}); break;
                case 5: {
                    // Another company's member reaching for this company's documents.
                    answer = act(path(kind, "deleteOrders"), {{"ordersId", target}}, rival.token, rival.company_id);
                    EXPECT_FALSE(succeeded(answer)) << where;
                    break;
                }
                default: {
                    const bool ok = store
                                        ->transaction([&](db::Connection& db) {
                                            const Scope scope{db, owner.company_id, owner.user_id, nullptr, now};
                                            documents::SettlementShare share{"settle-" + std::to_string(step), 10 * random.below(3000)};
                                            return documents::apply_settlement(scope, kind, target, share).ok();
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
