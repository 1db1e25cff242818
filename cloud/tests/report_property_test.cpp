// Seeded sequences of sales orders and returns saved, edited, approved and
// voided in two companies, by the owner, a salesman clerk and a member who
// is removed on the way, with goods moved between categories or given new
// costs and advances received and paid. After every batch each report answer
// equals a plain recomputation over the stored documents: every ranking,
// every target's summary and grouped lists (and the clerk's, of its own
// documents), a ranking by keyword, the daily trend and the home figures. Within an
// answer: the rows add up to the whole, a header total is goods − discount +
// fee, net is sales − refund, and the shares add up to 100 within rounding.
// CI runs fixed seeds; REPORT_SEEDS="1,2,3" runs others by hand, and a
// failure names its seed and batch.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "seeded_random.hpp"
#include "time_zone.hpp"
#include "trading_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

// Times are epoch milliseconds, as in now and the stored orders_date.
constexpr std::int64_t hour_ms = 60LL * 60 * 1000;
constexpr std::int64_t day_ms = 24 * hour_ms;

// Seeds 1, 7 and 42 unless REPORT_SEEDS names others.
std::vector<std::uint64_t> seeds() { return chosen_seeds("REPORT_SEEDS", {1, 7, 42}); }

// Wire figures back in stored units: tenths of a fen, thousandths of a unit,
// hundredths of a percent.
std::int64_t tenths(const json& value) { return value.is_number() ? std::llround(value.get<double>() * 10) : -999'999'999; }
// A missing or non-number figure becomes -999999999, so it fails the comparison instead of reading
// as zero.
std::int64_t thousandths(const json& value) { return value.is_number() ? std::llround(value.get<double>() * 1000) : -999'999'999; }
std::int64_t hundredths(const json& value) { return value.is_number() ? std::llround(value.get<double>() * 100) : -999'999'999; }

// part ÷ whole × 100 in hundredths of a percent, half away from zero; 0 for a whole of 0.
std::int64_t rate(std::int64_t part, std::int64_t whole) {
    // A whole of zero answers 0 for every share and profit rate, avoiding a division by zero.
    if (whole == 0) return 0;
    // 128-bit arithmetic keeps part × 10000 from overflowing for large amounts.
    const auto numerator = static_cast<__int128>(part) * 10'000;
    // (2|n| + |w|) / (2|w|) rounds |n| / |w| half up; for part 1 and whole 32, n is 10000 and
    // (20000 + 32) / 64 gives 313 for 312.5.
    const auto magnitude =
        (2 * (numerator < 0 ? -numerator : numerator) + (whole < 0 ? -whole : whole)) / (2 * (whole < 0 ? -whole : whole));
    // The sign is put back last, so −1 of 32 gives −313, rounding half away from zero.
    return static_cast<std::int64_t>((numerator < 0) != (whole < 0) ? -magnitude : magnitude);
}

// Formats the day in the process's local time zone, as localtime_r reads it.
std::string day_of(std::int64_t ms) {
    const std::time_t seconds = ms / 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// Local midnight of the day holding ms, through mktime.
std::int64_t day_start(std::int64_t ms) {
    const std::time_t seconds = ms / 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    return static_cast<std::int64_t>(std::mktime(&local)) * 1000;
}

// A stored line: base is its count in thousandths of a base unit, amount and cost are in tenths of
// a fen.
struct Line {
    std::string goods_id;
    std::int64_t base = 0;
    std::int64_t amount = 0;
    std::int64_t cost = 0;
};

// A counted sales order or return as stored, amounts in tenths of a fen.
struct Document {
    bool refund = false;
    std::int64_t date = 0;
    std::string party;
    std::string member;  // salesman, else the creator's member, else ""
    std::int64_t goods = 0;
    std::int64_t discount = 0;
    std::int64_t fee = 0;
    std::int64_t total = 0;
    std::vector<Line> lines;
};

// One side's documents: count, Σ totals, discounts and fees.
struct Side {
    std::int64_t amount = 0;
    std::int64_t count = 0;
    std::int64_t discount = 0;
    std::int64_t fee = 0;
};

// A report row recomputed either from whole documents or, once add_line has been called, from
// lines only; the mode decides which figures differs compares.
struct Figures {
    Side orders;
    Side refunds;
    std::int64_t sales_amount = 0;
    std::int64_t sales_count = 0;
    std::int64_t refund_amount = 0;
    std::int64_t refund_count = 0;
    std::int64_t goods = 0;
    std::int64_t count = 0;
    std::int64_t cost = 0;
    bool line_level = false;

    // Line rows net line amounts only; document rows net header totals, which include discounts
    // and fees.
    std::int64_t amount() const { return line_level ? sales_amount - refund_amount : orders.amount - refunds.amount; }

    // Returns subtract their goods, counts and costs, while each side keeps its own positive
    // totals.
    void add_document(const Document& document) {
        auto& side = document.refund ? refunds : orders;
        side.amount += document.total;
        side.count += 1;
        side.discount += document.discount;
        side.fee += document.fee;
        // For a refund, a line of 2 base units and cost 300 takes 2 and 300 off the row.
        const int sign = document.refund ? -1 : 1;
        goods += sign * document.goods;
        for (const auto& line : document.lines) {
            count += sign * line.base;
            cost += sign * line.cost;
        }
    }
    // Line figures only: sales or refund amount and count by the document's kind, and a net count
    // and cost signed by it.
    void add_line(const Document& document, const Line& line) {
        line_level = true;
        (document.refund ? refund_amount : sales_amount) += line.amount;
        (document.refund ? refund_count : sales_count) += line.base;
        const int sign = document.refund ? -1 : 1;
        count += sign * line.base;
        cost += sign * line.cost;
    }
};

// What a company's reports count, read plainly from its stored rows.
struct Books {
    std::vector<Document> documents;
    std::map<std::string, std::string> category;  // goods → its category, "none" without
    std::map<std::string, std::string> brand;

    // Goods, category and brand keys need a line; category and brand use at, so every goods on a
    // line must be in the maps books_of filled. Any type not named before falls through to brand.
    std::string key(const std::string& type, const Document& document, const Line* line) const {
        if (type == "store") return document.party;
        if (type == "member") return document.member;
        if (type == "date") return day_of(document.date);
        if (type == "goods") return line->goods_id;
        if (type == "category") return category.at(line->goods_id);
        return brand.at(line->goods_id);
    }

    // The documents `member` owns: theirs as salesman, else as creator.
    Books owned_by(const std::string& member) const {
        Books own = *this;
        std::erase_if(own.documents, [&](const Document& document) { return document.member != member; });
        return own;
    }

    // Rows by `group` of what falls in [start, end], within `target` (type, id) when given.
    std::map<std::string, Figures> grouped(const std::string& group, std::int64_t start, std::int64_t end,
                                           const std::string& target_type = {}, const std::string& target_id = {}) const {
        // Grouping or targeting by goods, category or brand counts lines; customer, member and
        // date alone count documents. Grouping by goods within a customer thus gives line rows of
        // that customer's documents.
        const bool line_level = group == "goods" || group == "category" || group == "brand" || target_type == "goods" ||
                                target_type == "category" || target_type == "brand";
        std::map<std::string, Figures> rows;
        for (const auto& document : documents) {
            // The period is inclusive at both ends.
            if (document.date < start || document.date > end) continue;
            if (!line_level) {
                // Only documents whose target key equals target_id are counted when a target is
                // given.
                if (!target_type.empty() && key(target_type, document, nullptr) != target_id) continue;
                rows[key(group, document, nullptr)].add_document(document);
                continue;
            }
            for (const auto& line : document.lines) {
                // Line-level targets filter line by line, so a goods target keeps only that goods'
                // lines of each document.
                if (!target_type.empty() && key(target_type, document, &line) != target_id) continue;
                rows[key(group, document, &line)].add_line(document, line);
            }
        }
        return rows;
    }
};

// The first figure of `row` that differs from `want`, or "".
std::string differs(const json& row, const Figures& want, std::int64_t whole) {
    // Figures every row carries: net, count, cost, profit, profit rate against its own net, and
    // its share of the whole.
    std::vector<std::pair<const char*, std::pair<std::int64_t, std::int64_t>>> checks{
        {"total_amount", {tenths(row["total_amount"]), want.amount()}},
        {"total_count", {thousandths(row["total_count"]), want.count}},
        {"total_cost_amount", {tenths(row["total_cost_amount"]), want.cost}},
        {"total_profit_amount", {tenths(row["total_profit_amount"]), want.amount() - want.cost}},
        {"total_profit_rate", {hundredths(row["total_profit_rate"]), rate(want.amount() - want.cost, want.amount())}},
        {"total_rate", {hundredths(row["total_rate"]), rate(want.amount(), whole)}},
    };
    // Line rows also report their sales and refund halves.
    if (want.line_level) {
        checks.insert(checks.end(), {{"sales_amount", {tenths(row["sales_amount"]), want.sales_amount}},
                                     {"sales_count", {thousandths(row["sales_count"]), want.sales_count}},
                                     {"refund_amount", {tenths(row["refund_amount"]), want.refund_amount}},
                                     {"refund_count", {thousandths(row["refund_count"]), want.refund_count}}});
    } else {
        // Document rows carry an orders and a refund object, each with its total, count, discount
        // and fee.
        for (const auto& [name, side] : {std::pair{"orders", &want.orders}, std::pair{"refund", &want.refunds}}) {
            const auto& got = row[name];
            checks.insert(checks.end(), {{name, {tenths(got["orders_amount"]), side->amount}},
                                         {name, {got.value("orders_count", std::int64_t{-1}), side->count}},
                                         {name, {tenths(got["discount_amount"]), side->discount}},
                                         {name, {tenths(got["extentfee_amount"]), side->fee}}});
        }
        // Header figures are nets: discounts and fees of returns are taken from those of orders.
        checks.insert(checks.end(),
                      {{"total_goods_amount", {tenths(row["total_goods_amount"]), want.goods}},
                       {"total_discount_amount", {tenths(row["total_discount_amount"]), want.orders.discount - want.refunds.discount}},
                       {"total_extentfee_amount", {tenths(row["total_extentfee_amount"]), want.orders.fee - want.refunds.fee}}});
    }
    // Reports the first mismatch by name with both values, or "" when all agree.
    for (const auto& [name, pair] : checks) {
        if (pair.first != pair.second) {
            return std::string{name} + " is " + std::to_string(pair.first) + ", recomputed " + std::to_string(pair.second);
        }
    }
    return "";
}

// What holds within one answer's row whatever the documents: net is sales −
// refund, and a header total is goods − discount + fee.
std::string inconsistent(const json& row) {
    // A line row is recognised by its sales_amount field and is held only to net = sales − refund.
    const auto net = tenths(row["total_amount"]);
    if (row.contains("sales_amount")) {
        if (net != tenths(row["sales_amount"]) - tenths(row["refund_amount"])) return "net is not sales − refund";
        return "";
    }
    if (net != tenths(row["orders"]["orders_amount"]) - tenths(row["refund"]["orders_amount"])) return "net is not orders − returns";
    // For a document row the net must also equal goods − discount + fee.
    if (net != tenths(row["total_goods_amount"]) - tenths(row["total_discount_amount"]) + tenths(row["total_extentfee_amount"])) {
        return "total is not goods − discount + fee";
    }
    return "";
}

// A row's key: its `_id`, "" for the member row of creators no longer members.
std::string row_key(const json& row) { return row.contains("_id") && row["_id"].is_string() ? row["_id"].get<std::string>() : ""; }

// goods_data keeps each goods' full form so a category change can resend all its fields.
struct Company {
    SignedInUser owner;
    std::vector<std::string> customers;
    std::vector<std::string> goods;
    std::vector<json> goods_data;
    std::vector<std::string> categories;
    std::vector<std::string> brands;
    std::vector<std::string> salesmen;  // member ids
    std::string supplier;
};

// Runs seeded random trading in two companies and compares every report with a recomputation from
// the stored rows.
class ReportPropertyTest : public TradingFixture {
protected:
    // Both companies get their customers and goods first; then the clerk and the leaver join the
    // owner's company only, so the rival company only ever acts through its owner.
    ReportPropertyTest() : clerk(make_user("clerk")), leaver(make_user("leaver")), rival(make_user("rival")) {
        companies = {fill(owner), fill(rival)};
        // Sees the reports of its own documents, with their cost.
        add_member(
            clerk, owner.company_id, "user",
            {"sales-orders-query", "sales-orders-create", "sales-refund-query", "sales-refund-create", "sales-report", "sales-store-report",
             "sales-goods-report", "sales-category-report", "sales-brand-report", "sales-member-report", "cost-price"});
        // The clerk's member id is the only salesman random documents can name.
        companies[0].salesmen.push_back(member_of(clerk.user_id, owner.company_id));
        // Saves documents until removed; they then form the row of creators no longer members.
        add_member(leaver, owner.company_id, "user",
                   {"sales-orders-query", "sales-orders-create", "sales-refund-query", "sales-refund-create"});
        leaver_member = member_of(leaver.user_id, owner.company_id);
    }

    // Acts as user within user's own company.
    json on(const SignedInUser& user, const std::string& action, const json& data) {
        return act(action, data, user.token, user.company_id);
    }

    // Expects success and returns the new id from data, or "" when data is not a string.
    std::string created(const SignedInUser& user, const std::string& action, const json& data) {
        const auto answer = on(user, action, data);
        EXPECT_TRUE(succeeded(answer)) << action << ": " << answer.dump();
        return answer.value("data", json{}).is_string() ? answer["data"].get<std::string>() : std::string{};
    }

    // The member id of user_id in company_id, "" when there is none or the read fails.
    std::string member_of(const std::string& user_id, const std::string& company_id) {
        return store
            ->read([&](db::Connection& db) {
                auto row = db.query("SELECT id FROM members WHERE user_id = ? AND company_id = ?", user_id, company_id);
                return row.next() ? row.text(0) : std::string{};
            })
            .value_or(std::string{});
    }

    // Two customers, two categories, one brand, and three goods: one in
    // both, one in a category alone, one in neither.
    Company fill(const SignedInUser& user) {
        Company company{user};
        for (const char* name : {"华联超市", "家乐福"}) {
            company.customers.push_back(created(user, "store/index/saveStore", {{"storeId", ""}, {"data", {{"name", name}}}}));
        }
        for (const char* name : {"饮料", "零食"}) {
            company.categories.push_back(created(user, "goods/category/saveCategory", {{"id", ""}, {"data", {{"name", name}}}}));
        }
        company.brands.push_back(created(user, "goods/brand/saveBrand", {{"id", ""}, {"data", {{"name", "某牌"}}}}));
        company.supplier =
            created(user, "supplierv2/index/saveSupplier", {{"supplierId", ""}, {"data", {{"name", "饮料批发"}}}, {"version", "v2"}});
        // Goods 0 has category 0 and the brand, goods 1 only category 1, goods 2 neither, so every
        // key can be "none".
        const std::vector<std::pair<std::string, std::string>> placed{
            {company.categories[0], company.brands[0]}, {company.categories[1], ""}, {"", ""}};
        // Starting costs 120, 135 and 150 for goods 0, 1 and 2.
        for (std::size_t g = 0; g < placed.size(); ++g) {
            json data{{"name", "商品" + std::to_string(g)},
                      {"unit", "瓶"},
                      {"unit_list", {{{"unit", "瓶"}, {"scale", 1}}, {{"unit", "箱"}, {"scale", 12}}}},
                      {"sku_datas",
                       {{{"unit", "瓶"}, {"name", ""}, {"skus", json::array()}, {"price", 250}, {"bid_price", 150}},
                        {{"unit", "箱"}, {"name", ""}, {"skus", json::array()}, {"price", 2800}, {"bid_price", 1700}}}},
                      {"cid", placed[g].first},
                      {"brand_id", placed[g].second}};
            company.goods.push_back(created(user, "goods/index/saveGoods", {{"goodsId", ""}, {"data", data}, {"version", "v2"}}));
            company.goods_data.push_back(data);
            EXPECT_TRUE(
                succeeded(on(user, "stock/goods/updateGoodsCostPrice", {{"goodsId", company.goods.back()}, {"costPrice", 120 + 15 * g}})));
        }
        return company;
    }

    // Lines in bottles and boxes at whole fen; now and then a gift.
    json random_lines(SplitMix64& random, const Company& company) {
        json lines = json::array();
        // One to three lines per document.
        for (auto count = 1 + random.below(3); count > 0; --count) {
            const auto g = random.below(static_cast<std::int64_t>(company.goods.size()));
            // A box one time in three, else a bottle.
            const bool box = random.below(3) == 0;
            const auto cnt = 1 + random.below(5);
            // Price 0, a gift, one time in eight, else 100 to 499 fen; total_money is count ×
            // price.
            const auto price = random.below(8) == 0 ? 0 : 100 + random.below(400);
            lines.push_back({{"goods_id", company.goods[g]},
                             {"goods_name", company.goods_data[g]["name"]},
                             {"goods_unit", box ? "箱" : "瓶"},
                             {"goods_cnt", cnt},
                             {"goods_price", price},
                             {"goods_ori_price", price},
                             {"goods_rate", 100},
                             {"total_money", cnt * price}});
        }
        return lines;
    }

    // Dated within the last four days, on a day's first or last millisecond now and then.
    std::int64_t random_date(SplitMix64& random) {
        // The start of today or of one of the three days before.
        const auto day = day_start(now) - random.below(4) * day_ms;
        // A quarter of dates fall on a day's first millisecond, a quarter on its last, and the
        // rest on a whole hour capped at now so none lies in the future.
        switch (random.below(4)) {
            case 0: return day;
            case 1: return day + day_ms - 1;
            default: return std::min(now, day + random.below(24) * hour_ms);
        }
    }

    json random_document(SplitMix64& random, const Company& company) {
        const auto lines = random_lines(random, company);
        // The header's goods total is the sum of the lines' totals.
        std::int64_t goods = 0;
        for (const auto& line : lines) goods += line["total_money"].get<std::int64_t>();
        json data{{"orders_no", ""},
                  {"orders_date", random_date(random)},
                  {"orders_goods", lines},
                  {"store_id", company.customers[random.below(static_cast<std::int64_t>(company.customers.size()))]},
                  {"orders_extend_fee", random.below(3) * 100},
                  {"orders_discount_money", goods > 0 ? random.below(goods / 2 + 1) : 0}};
        // Half the documents name the salesman; the rest fall to the creator's member when
        // counted.
        if (!company.salesmen.empty() && random.below(2) == 0) {
            data["create_mid"] = company.salesmen[random.below(static_cast<std::int64_t>(company.salesmen.size()))];
        }
        return data;
    }

    // (id, kind) of a company's trading documents.
    std::vector<std::pair<std::string, std::string>> documents_of(const std::string& company_id) {
        return store
            ->read([&](db::Connection& db) {
                std::vector<std::pair<std::string, std::string>> found;
                auto row = db.query("SELECT id, kind FROM trading_orders WHERE company_id = ? ORDER BY create_time, id", company_id);
                while (row.next()) found.emplace_back(row.text(0), row.text(1));
                return found;
            })
            .value_or(std::vector<std::pair<std::string, std::string>>{});
    }

    // One step in `company`: mostly new or edited documents and approvals,
    // now and then a void, a goods moved to another category or given
    // another cost, an advance, or the removal of the leaving member.
    json step(SplitMix64& random, Company& company) {
        const auto known = documents_of(company.owner.company_id);
        const auto picked =
            known.empty() ? std::pair<std::string, std::string>{} : known[random.below(static_cast<std::int64_t>(known.size()))];
        // Only the first company has a clerk and a leaver.
        const bool first = &company == &companies[0];
        const auto pick = random.below(4);
        // In the first company pick 0 acts as clerk, pick 1 as leaver while still a member, else
        // the owner; elsewhere always the owner.
        const auto& actor = first && pick == 0 ? clerk : first && pick == 1 && !leaver_member.empty() ? leaver : company.owner;
        const auto as_actor = [&](const std::string& action, const json& data) {
            return act(action, data, actor.token, company.owner.company_id);
        };
        // Of 11 outcomes: 0–1 new order, 2 new return, 3 edit, 4–6 approve, 7 delete, 8 cost or
        // category, 9 advance, 10 removal.
        switch (random.below(11)) {
            case 0:
            case 1: return as_actor("sales/orders/saveOrders", {{"data", random_document(random, company)}, {"ordersId", ""}});
            case 2: return as_actor("sales/refund/saveOrders", {{"data", random_document(random, company)}, {"ordersId", ""}});
            case 3:
                // With no documents yet, edits, approvals and deletes do nothing and answer an
                // empty object.
                return picked.first.empty() ? json{}
                                            : as_actor(path(picked.second, "saveOrders"),
                                                       {{"data", random_document(random, company)}, {"ordersId", picked.first}});
            case 4:
            case 5:
            case 6:
                // Approvals and deletes are always the owner's, whoever the actor is.
                return picked.first.empty() ? json{}
                                            : on(company.owner, path(picked.second, "approvedOrders"), {{"ordersId", picked.first}});
            case 7:
                return picked.first.empty() ? json{} : on(company.owner, path(picked.second, "deleteOrders"), {{"ordersId", picked.first}});
            case 8: {
                const auto g = random.below(static_cast<std::int64_t>(company.goods.size()));
                // Lines keep the cost they were saved with.
                if (random.below(2) == 0) {
                    // A new cost from 0.0 to 299.9 in steps of 0.1.
                    return on(company.owner, "stock/goods/updateGoodsCostPrice",
                              {{"goodsId", company.goods[g]}, {"costPrice", 0.1 * static_cast<double>(random.below(3000))}});
                }
                auto& data = company.goods_data[g];
                const auto choice = random.below(3);
                // Choice 2 leaves the goods without category; its brand stays.
                data["cid"] = choice == 2 ? std::string{} : company.categories[choice];
                return on(company.owner, "goods/index/saveGoods", {{"goodsId", company.goods[g]}, {"data", data}, {"version", "v2"}});
            }
            case 9: {
                const bool receipt = random.below(2) == 0;
                const auto& party = receipt ? company.customers[0] : company.supplier;
                const std::string area = receipt ? "finance/receipt/" : "finance/payment/";
                // Receipts are from the first customer and payments to the supplier, 100 to 5000
                // fen.
                const auto made = on(company.owner, area + "createOrders",
                                     {{"data",
                                       {{"settle_type", receipt ? 30 : 40},
                                        {"biz_type", receipt ? 1 : 2},
                                        {"biz_id", party},
                                        {"account_id", "10"},
                                        {"actual_money", 100 * (1 + random.below(50))}}},
                                      {"ordersId", ""}});
                // Some wait for approval, which the home figures do not count.
                if (!succeeded(made) || random.below(3) == 0) return made;
                // Approves with the id the create answer returned.
                return on(company.owner, area + "approvedOrders", {{"ordersId", made["data"]}});
            }
            default: {
                // Removal only in the first company, only while the leaver is a member, one time
                // in four.
                if (!first || leaver_member.empty() || random.below(4) != 0) return json{};
                const auto removed = on(owner, "organization/member/delete", {{"ids", {leaver_member}}});
                // Cleared only on success, so a refused removal may be tried again and the leaver
                // keeps acting until then.
                if (succeeded(removed)) leaver_member.clear();
                return removed;
            }
        }
    }

    // The company's counted documents and its goods' current places, read from the stored rows.
    Books books_of(const std::string& company_id) {
        // Every goods gets a category and a brand entry, "none" when blank, so key never throws
        // for a line of this company's goods.
        Books books;
        store->read([&](db::Connection& db) {
            auto goods = db.query("SELECT id, cid, brand_id FROM goods WHERE company_id = ?", company_id);
            while (goods.next()) {
                books.category[goods.text(0)] = goods.text(1).empty() ? "none" : goods.text(1);
                books.brand[goods.text(0)] = goods.text(2).empty() ? "none" : goods.text(2);
            }
            // Document id → index in books.documents, so lines can be attached after the headers
            // are read.
            std::map<std::string, std::size_t> at;
            // Counts only approved, unvoided sales orders and returns; the left join gives '' as
            // member when the creator is no longer a member.
            auto row = db.query(
                "SELECT o.id, o.kind, o.orders_date, o.party_id, o.create_mid, ifnull(m.id, ''), o.goods_total_money, "
                "o.orders_discount_money, o.orders_extend_fee, o.orders_total_money FROM trading_orders o LEFT JOIN members m ON "
                "m.user_id = o.create_uid AND m.company_id = o.company_id WHERE o.company_id = ? AND o.kind IN ('sales', "
                "'sales-refund') AND o.state >= 1 AND o.voided = 0",
                company_id);
            while (row.next()) {
                at[row.text(0)] = books.documents.size();
                books.documents.push_back({.refund = row.text(1) == "sales-refund",
                                           .date = row.integer(2),
                                           .party = row.text(3),
                                           .member = row.text(4).empty() ? row.text(5) : row.text(4),
                                           .goods = row.integer(6),
                                           .discount = row.integer(7),
                                           .fee = row.integer(8),
                                           .total = row.integer(9)});
            }
            auto line = db.query("SELECT orders_id, goods_id, base_cnt, total_money, cost_amount FROM trading_lines WHERE company_id = ?",
                                 company_id);
            while (line.next()) {
                const auto found = at.find(line.text(0));
                // Lines of uncounted documents, and lines without goods, are left out.
                if (found == at.end() || line.text(1).empty()) continue;
                books.documents[found->second].lines.push_back({line.text(1), line.integer(2), line.integer(3), line.integer(4)});
            }
            return true;
        });
        return books;
    }

    // Every ranking `user` sees in `company_id` over [start, end], each of
    // its rows as a target with its grouped lists, checked against `books`.
    void check_reports(const SignedInUser& user, const std::string& company_id, const Books& books, std::int64_t start, std::int64_t end,
                       const std::string& where) {
        // Reports act with user's token in company_id, so the clerk's answers cover only what it
        // may see.
        const auto report = [&](const std::string& action, const json& data) { return act(action, data, user.token, company_id); };
        // Page size 100 keeps every row on the first page.
        const json period{{"startDay", start}, {"endDay", end}, {"keyword", ""}, {"version", 2}, {"pageNo", 1}, {"pageSize", 100}};
        for (const std::string type : {"store", "goods", "category", "brand", "member"}) {
            json request = period;
            request["type"] = type;
            const auto answer = report("sales/report/getSalesStatsData", request);
            ASSERT_TRUE(succeeded(answer)) << where << " " << type << ": " << answer.dump();
            // Only the period bounds apply to the ranking; no target.
            const auto expected = books.grouped(type, start, end);
            std::int64_t whole = 0;
            // The whole is the sum of the rows' nets, the base of every share.
            for (const auto& [key, figures] : expected) whole += figures.amount();
            check_rows(rows(answer), expected, whole, where + " by " + type);
            // A failed assertion in check_rows returns only from it, so the failure is checked
            // here before going on.
            if (HasFatalFailure()) return;
            ASSERT_EQ(answer["data"].value("total", -1), static_cast<int>(expected.size())) << where << " by " << type;
            for (const auto& row : rows(answer)) {
                const auto key = row_key(row);
                const auto at = where + " " + type + " " + key;
                json target = request;
                // The row of creators no longer members has no _id and is asked for as creator.
                target["targetId"] = key.empty() ? "creator" : key;
                const auto summary = rows(report("sales/report/getSalesStatsData", target));
                ASSERT_EQ(summary.size(), 1u) << at;
                ASSERT_EQ(differs(summary[0], expected.at(key), whole), "") << at << ": " << summary[0].dump();
                ASSERT_EQ(inconsistent(summary[0]), "") << at << ": " << summary[0].dump();
                // Each row's target is grouped by goods, customer and day.
                for (const std::string group : {"goods", "store", "date"}) {
                    target["groupBy"] = group;
                    const auto detail = report("sales/report/listSalesStatsDetail", target);
                    ASSERT_TRUE(succeeded(detail)) << at << " by " << group << ": " << detail.dump();
                    const auto grouped = books.grouped(group, start, end, type, key);
                    std::int64_t target_whole = 0;
                    for (const auto& [ignored, figures] : grouped) target_whole += figures.amount();
                    // Goods rows of a customer or member leave its order discounts and fees out.
                    if (group != "goods" || expected.at(key).line_level) {
                        ASSERT_EQ(target_whole, tenths(summary[0]["total_amount"]))
                            << at << " by " << group << ": the rows add up to the target";
                    }
                    check_rows(rows(detail), grouped, target_whole, at + " by " + group);
                    if (HasFatalFailure()) return;
                }
            }
        }
    }

    // A keyword naming one customer or goods keeps its row alone, its share
    // still of everything counted.
    void check_keyword(const Company& company, const Books& books, std::int64_t start, std::int64_t end, const std::string& where) {
        // Customer 0 and goods 0 with their names, which the keyword is matched against.
        const std::vector<std::tuple<std::string, std::string, std::string>> named{{"store", company.customers[0], "华联超市"},
                                                                                   {"goods", company.goods[0], "商品0"}};
        for (const auto& [type, id, name] : named) {
            const auto answer =
                on(company.owner, "sales/report/getSalesStatsData",
                   {{"type", type}, {"startDay", start}, {"endDay", end}, {"keyword", name}, {"pageNo", 1}, {"pageSize", 100}});
            // The share's base counts every row, not just the one the keyword keeps.
            const auto expected = books.grouped(type, start, end);
            std::int64_t whole = 0;
            for (const auto& [key, figures] : expected) whole += figures.amount();
            const auto found = expected.find(id);
            // No row when nothing of that customer or goods falls in the period, else exactly its
            // row.
            ASSERT_EQ(rows(answer).size(), found == expected.end() ? 0u : 1u) << where << " " << name << ": " << answer.dump();
            if (found != expected.end()) {
                ASSERT_EQ(row_key(rows(answer)[0]), id) << where << " " << name;
                ASSERT_EQ(differs(rows(answer)[0], found->second, whole), "") << where << " " << name << ": " << answer.dump();
            }
        }
    }

    // `got` holds exactly the rows of `want`, ranked by amount, each equal
    // and consistent, their shares adding up to 100 within rounding.
    void check_rows(const json& got, const std::map<std::string, Figures>& want, std::int64_t whole, const std::string& where) {
        // Rows beyond those recomputed, or missing ones, fail at once.
        ASSERT_EQ(got.size(), want.size()) << where << ": " << got.dump();
        std::int64_t shares = 0;
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            const auto& row = got[i];
            const auto found = want.find(row_key(row));
            ASSERT_NE(found, want.end()) << where << ": unexpected row " << row.dump();
            ASSERT_EQ(differs(row, found->second, whole), "") << where << ": " << row.dump();
            ASSERT_EQ(inconsistent(row), "") << where << ": " << row.dump();
            // Rows must come in non-increasing order of net amount.
            if (i > 0) ASSERT_GE(tenths(got[i - 1]["total_amount"]), tenths(row["total_amount"])) << where << ": ranked by amount";
            shares += hundredths(row["total_rate"]);
            sum += tenths(row["total_amount"]);
        }
        ASSERT_EQ(sum, whole) << where << ": the rows add up to the whole";
        // Each share is rounded to a hundredth of a percent, so the sum may miss 10000 by up to
        // one per row.
        if (whole != 0) ASSERT_LE(std::llabs(shares - 10'000), static_cast<std::int64_t>(got.size())) << where << ": shares add up to 100";
    }

    // The daily trend and the home figures of sales orders, and this month's receipts and payments.
    void check_home(const Company& company, const Books& books, std::int64_t start, std::int64_t end, const std::string& where) {
        // Day → (Σ order totals in the period, count).
        std::map<std::string, std::pair<std::int64_t, std::int64_t>> days;
        std::pair<std::int64_t, std::int64_t> today{};
        std::pair<std::int64_t, std::int64_t> month{};
        const auto today_key = day_of(now);
        for (const auto& document : books.documents) {
            // The trend and home figures count sales orders only, not returns.
            if (document.refund) continue;
            // operator[] makes an entry even for days outside the period; those stay at count 0
            // and are dropped below.
            auto& day = days[day_of(document.date)];
            if (document.date >= start && document.date <= end) day.first += document.total, day.second += 1;
            // Today and this month ignore the period and compare against now's day and the first
            // seven characters of its date.
            if (day_of(document.date) == today_key) today.first += document.total, today.second += 1;
            if (day_of(document.date).substr(0, 7) == today_key.substr(0, 7)) month.first += document.total, month.second += 1;
        }
        const auto trend =
            on(company.owner, "sales/report/groupSalesStatsByDate", {{"startDay", start}, {"endDay", end}, {"dateType", "day"}});
        ASSERT_TRUE(succeeded(trend)) << where << ": " << trend.dump();
        std::map<std::string, std::pair<std::int64_t, std::int64_t>> answered;
        for (const auto& row : rows(trend)) {
            answered[row.value("date", "")] = {tenths(row["orders_total_amount"]), row.value("orders_total_count", std::int64_t{-1})};
        }
        // Days with no order in the period have no trend row.
        std::erase_if(days, [](const auto& day) { return day.second.second == 0; });
        ASSERT_EQ(answered, days) << where << ": the trend";

        const auto home = on(company.owner, "dashboard/getHomeStatsData", json::object());
        ASSERT_TRUE(succeeded(home)) << where << ": " << home.dump();
        EXPECT_EQ(tenths(home["data"]["dayData"]["orders_total_amount"]), today.first) << where << ": today";
        EXPECT_EQ(home["data"]["dayData"].value("orders_total_count", std::int64_t{-1}), today.second) << where << ": today";
        EXPECT_EQ(tenths(home["data"]["monthData"]["orders_total_amount"]), month.first) << where << ": this month";
        EXPECT_EQ(home["data"]["monthData"].value("orders_total_count", std::int64_t{-1}), month.second) << where << ": this month";
        // Receipts and payments are read from their own table, not from books.
        const auto [receipts, receipt_count, payments, payment_count] = settled(company.owner.company_id);
        EXPECT_EQ(tenths(home["data"]["receiptData"]["receipt_total_amount"]), receipts) << where;
        EXPECT_EQ(home["data"]["receiptData"].value("receipt_orders_count", std::int64_t{-1}), receipt_count) << where;
        EXPECT_EQ(tenths(home["data"]["paymentData"]["payment_total_amount"]), payments) << where;
        EXPECT_EQ(home["data"]["paymentData"].value("payment_orders_count", std::int64_t{-1}), payment_count) << where;
    }

    // This month's approved live receipts and payments: (Σ, count) of each.
    std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t> settled(const std::string& company_id) {
        // (Σ receipts, receipt count, Σ payments, payment count).
        std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t> sums{};
        store->read([&](db::Connection& db) {
            auto row = db.query(
                "SELECT kind, actual_money, orders_date FROM settle_orders WHERE company_id = ? AND voided = 0 AND state >= 1", company_id);
            while (row.next()) {
                if (day_of(row.integer(2)).substr(0, 7) != day_of(now).substr(0, 7)) continue;
                if (row.text(0) == "receipt") std::get<0>(sums) += row.integer(1), std::get<1>(sums) += 1;
                if (row.text(0) == "payment") std::get<2>(sums) += row.integer(1), std::get<3>(sums) += 1;
            }
            return true;
        });
        return sums;
    }

    TimeZone zone{"Asia/Shanghai"};
    SignedInUser clerk;
    SignedInUser leaver;
    std::string leaver_member;  // empty once removed
    SignedInUser rival;
    std::vector<Company> companies;
};

// For each seed, four batches of eight rounds; each round runs one step in each company and moves
// the clock a second, then every report is checked over a random period.
TEST_F(ReportPropertyTest, ReportsEqualARecomputationOverTheStoredDocuments) {
    for (const auto seed : seeds()) {
        SplitMix64 random{seed};
        for (int batch = 0; batch < 4; ++batch) {
            for (int i = 0; i < 8; ++i) {
                // Step answers are ignored: refusals are part of the sequence, and the checks read
                // only stored rows.
                for (auto& company : companies) step(random, company);
                now += 1000;
            }
            const std::string where = "seed " + std::to_string(seed) + " batch " + std::to_string(batch);
            // The period starts at local midnight zero to three days back.
            const auto start = day_start(now) - random.below(4) * day_ms;
            // It ends at now one time in three, else at the last millisecond of today.
            const auto end = random.below(3) == 0 ? now : day_start(now) + day_ms - 1;
            for (const auto& company : companies) {
                const auto books = books_of(company.owner.company_id);
                check_reports(company.owner, company.owner.company_id, books, start, end, where);
                check_home(company, books, start, end, where);
                check_keyword(company, books, start, end, where);
                if (HasFatalFailure()) return;
            }
            const auto& first = companies[0];
            // The clerk sees only documents naming it as salesman or created by it, recomputed
            // from the first company's books.
            check_reports(clerk, first.owner.company_id, books_of(first.owner.company_id).owned_by(first.salesmen[0]), start, end,
                          where + " own");
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace
}  // namespace cloud::testing
