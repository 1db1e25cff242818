// A stock document made from a trading document keeps that document's
// stocked counts through the source it registers.
#include <gtest/gtest.h>

#include <map>

#include "cloud/stock/stock_documents.hpp"
#include "stock_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

// A purchase order held in memory: one line per goods, its state and the
// stock documents it names.
struct FakeOrder {
    // Only state 1 lets open accept the order. apply_stocked sets 2 once every ordered line is
    // fully stocked and 1 otherwise. completed is true only at 9, which a test sets by hand.
    int state = 1;
    // check_lines allows a line at most this minus its stocked total. The fixture's 10'000 reads
    // back as a count of 10.
    std::map<std::string, std::int64_t> ordered;  // line id -> quantity (thousandths)
    // Only apply_stocked changes this, by sign times the line's units. operator[] in check_lines
    // and in the fullness loop inserts 0 for a line never stocked.
    std::map<std::string, std::int64_t> stocked;
    // An id is appended when its stock document is applied with a positive sign and erased by
    // value when it is voided, so tests can compare the list with the saved ids in order.
    std::vector<std::string> stock_ids;
    // check_lines returns this for every accepted line, so it replaces the price the request
    // sends. 2'000 here reads back as goods_price 200.
    std::int64_t price = 1'500;  // of every line, tenths of a fen
};

class StockSources : public StockFixture {
protected:
    // Every callback captures this and works on order, so the registered source reads and changes
    // the fixture's own state.
    StockSources() {
        services->stock_sources["purchase"] =
            stock::Source{.open = [this](const Scope&, std::string_view id) -> Result<stock::SourceHeader> {
                              if (id != "po-1") return Refusal{"NOT_FOUND", "单据不存在"};
                              // After the remainder is stocked, apply_stocked has set state 2, so
                              // any further stocking against po-1 gets this refusal.
                              if (order.state != 1) return Refusal{"STATE_CHANGED", "单据状态已变更，请刷新后重试"};
                              // CG001 and 东方供应 reappear on the saved stock document as
                              // rel_orders_no and biz_name.
                              return stock::SourceHeader{"CG001", "sup-1", "东方供应", 2};
                          },
                          .check_lines = [this](const Scope&, std::string_view,
                                                const std::vector<stock::SourceLineUse>& lines) -> Result<std::vector<money::Amount>> {
                              std::vector<money::Amount> prices;
                              for (const auto& line : lines) {
                                  const auto found = order.ordered.find(line.src_line_id);
                                  if (found == order.ordered.end() || line.goods_id != cola)
                                      return Refusal{"INVALID_PARAM", "来源单据行不存在"};
                                  // Only strictly greater is refused. With 4'000 already stocked,
                                  // 7 units (7'000) exceed the 6'000 left, while 6 units are
                                  // accepted.
                                  if (line.goods_cnt.units > found->second - order.stocked[line.src_line_id]) {
                                      return Refusal{"INVALID_PARAM", "超出未入库数量"};
                                  }
                                  prices.push_back(money::Amount{order.price});
                              }
                              return prices;
                          },
                          .apply_stocked = [this](const Scope&, std::string_view, std::string_view stock_id,
                                                  const std::vector<stock::SourceLineUse>& lines, int sign) -> Outcome {
                              // sign is +1 when a stock document is saved and -1 when it is
                              // voided, so voiding a 6'000 line takes l1 from 10'000 back to
                              // 4'000.
                              for (const auto& line : lines) order.stocked[line.src_line_id] += sign * line.goods_cnt.units;
                              if (sign > 0) order.stock_ids.emplace_back(stock_id);
                              if (sign < 0) std::erase(order.stock_ids, std::string{stock_id});
                              // Full only when each ordered line's stocked total equals its
                              // ordered quantity exactly.
                              bool full = true;
                              for (const auto& [id, quantity] : order.ordered) full = full && order.stocked[id] == quantity;
                              order.state = full ? 2 : 1;
                              return done();
                          },
                          .completed = [this](const Scope&, std::string_view) { return order.state == 9; }};
    }

    // Puts kind and count into one cola line in warehouse main, linked to po-1. A non-negative
    // kind posts to intoOrders and a negative one to outOrders, and the action's reply is returned
    // as is.
    json sourced(int kind, double count, const std::string& src_line) {
        auto data = document(
            kind, main,
            json::array(
                {json{{"goods_id", cola}, {"goods_unit", "瓶"}, {"goods_cnt", count}, {"goods_price", 150}, {"src_line_id", src_line}}}));
        // These two fields route the save through the "purchase" source registered above.
        data.update({{"rel_orders_type", "purchase"}, {"rel_orders_id", "po-1"}});
        return act(kind >= 0 ? "stock/orders/intoOrders" : "stock/orders/outOrders", {{"data", data}}, owner.token, owner.company_id);
    }

    FakeOrder order{.ordered = {{"l1", 10'000}}};
};

TEST_F(StockSources, StockingFollowsTheSourceLineAndItsRemainder) {
    const struct {
        const char* name;
        int kind;
        double count;
        const char* line;
        std::string message;
    } refusals[] = {
        {"kind of another source", 9, 1, "l1", "业务类型与来源单据不符"},
        {"unknown line", 2, 1, "l9", "来源单据行不存在"},
        {"more than ordered", 2, 11, "l1", "超出未入库数量"},
    };
    // Each refusal must leave the database untouched, which the stock_orders count below checks.
    for (const auto& entry : refusals) EXPECT_EQ(sourced(entry.kind, entry.count, entry.line)["message"], entry.message) << entry.name;
    EXPECT_EQ(count("SELECT COUNT(*) FROM stock_orders"), 0);

    // 4 of 10 stocked leaves the order open at state 1.
    const auto first = saved(sourced(2, 4, "l1"));
    EXPECT_EQ(order.state, 1);
    const auto read = as_owner("stock/orders/getOrders", {{"ordersId", first}})["data"];
    EXPECT_EQ(read["rel_orders_no"], "CG001");
    EXPECT_EQ(read["biz_name"], "东方供应");
    EXPECT_EQ(read["rel_extend"], (json{{"type", "supplier"}, {"name", "东方供应"}}));
    EXPECT_EQ(sourced(2, 7, "l1")["message"], "超出未入库数量");
    // 4 + 6 equals the ordered 10, so apply_stocked marks the order full at state 2.
    const auto rest = saved(sourced(2, 6, "l1"));
    EXPECT_EQ(order.state, 2);
    EXPECT_EQ(order.stock_ids, (std::vector<std::string>{first, rest}));
    EXPECT_EQ(sourced(2, 1, "l1")["message"], "单据状态已变更，请刷新后重试");

    // Voiding runs apply_stocked with -1 for the second document only. That leaves the first one's
    // 4 and reopens the order.
    EXPECT_EQ(void_document(rest)["code"], 0);
    EXPECT_EQ(order.state, 1);
    EXPECT_EQ(order.stocked["l1"], 4'000);
    EXPECT_EQ(order.stock_ids, std::vector<std::string>{first});
    // Only the first document's 4 bottles at 150 remain: 4 × 150 = 600.
    EXPECT_EQ(figures(cola), (Figures{4, 600, 150}));
}

TEST_F(StockSources, ASourcedStockInIsValuedAtTheSourceLinesPrice) {
    // The request still sends goods_price 150, but stocking uses the source's price, giving 4 ×
    // 200 = 800.
    order.price = 2'000;  // the editor still sends its copy of 1.50
    const auto id = saved(sourced(2, 4, "l1"));
    EXPECT_EQ(figures(cola), (Figures{4, 800, 200}));
    const auto read = as_owner("stock/orders/getOrders", {{"ordersId", id}})["data"]["orders_goods"][0];
    EXPECT_EQ(read["goods_price"], 200);
    EXPECT_EQ(read["total_money"], 800);
}

TEST_F(StockSources, ACompletedSourceKeepsItsStockDocuments) {
    const auto id = saved(sourced(2, 10, "l1"));
    // completed now answers true, which blocks the void and keeps all 10 in stock.
    order.state = 9;
    EXPECT_EQ(void_document(id)["message"], "来源单据已完成，不能作废");
    EXPECT_EQ(figures(cola).remain, 10);
}

// Calls the stock library directly inside store transactions, with a Scope built by hand, instead
// of going through the actions.
TEST_F(StockSources, TradingDocumentsSaveAndVoidInTheirOwnTransaction) {
    const auto saved_id = store->transaction([&](db::Connection& db) {
        const Membership membership{.company_id = owner.company_id, .user_id = owner.user_id, .role = "creator"};
        const Scope scope{db, owner.company_id, owner.user_id, &membership, now};
        std::vector<stock::StockLine> lines{
            {.goods_id = cola, .goods_unit = "瓶", .goods_cnt = {3'000}, .goods_price = {1'500}, .src_line_id = "l1"}};
        auto saved = stock::save_from_source(scope, services->stock_sources, 2, "purchase", "po-1", main, lines);
        EXPECT_TRUE(saved.ok());
        // An empty id is returned on refusal so the lambda keeps a single return type.
        return saved.ok() ? *saved : std::string{};
    });
    ASSERT_TRUE(saved_id.has_value());
    EXPECT_EQ(figures(cola), (Figures{3, 450, 150}));
    const auto voided = store->transaction([&](db::Connection& db) {
        const Membership membership{.company_id = owner.company_id, .user_id = owner.user_id, .role = "creator"};
        const Scope scope{db, owner.company_id, owner.user_id, &membership, now};
        return stock::void_stock_document(scope, services->stock_sources, *saved_id).ok();
    });
    EXPECT_EQ(voided, true);
    // The void reverses both the stock and the source: the figures return to a default Figures{}
    // and l1's stocked count returns to 0.
    EXPECT_EQ(figures(cola), (Figures{}));
    EXPECT_EQ(order.stocked["l1"], 0);
}

TEST_F(StockSources, DocumentsOfTransfersAndCountsAreVoidedOnlyThroughThem) {
    const auto id = store->transaction([&](db::Connection& db) {
        const Membership membership{.company_id = owner.company_id, .user_id = owner.user_id, .role = "creator"};
        const Scope scope{db, owner.company_id, owner.user_id, &membership, now};
        // written_by marks the document as produced by a transfer, and void_document refuses to
        // void such a document on its own.
        const stock::StockDocument document{
            .stk_type = 4,
            .warehouse_id = main,
            .rel_orders_type = "transfer",
            .rel_orders_id = "transfer-1",
            .written_by = "transfer",
            .lines = {{.goods_id = cola, .goods_unit = "瓶", .goods_cnt = {2'000}, .goods_price = {1'000}}}};
        return stock::save_stock_document(scope, services->stock_sources, document).value();
    });
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(void_document(*id)["message"], "该单据由调拨或盘点生成，不能单独作废");
    // The refused void leaves the 2 units in stock.
    EXPECT_EQ(figures(cola).remain, 2);
}

}  // namespace
}  // namespace cloud::testing
