/*
 * Builds, through the same actions the app uses plus a few direct SQL writes, the company the
 * header describes, so every report figure in the tests can be worked out by hand. The constructor
 * fixes the clock and adds the clerk, a second customer, goods, categories, a brand and costs. It
 * then saves documents through two lambdas: dated fills a document body, and approved saves it as
 * one user and approves it as the owner. Drafts, voided orders, another company's sale and
 * settlement orders sit beside them so tests can show they stay out.
 */
#include "sales_report_fixture.hpp"

namespace cloud::testing {

using nlohmann::json;

namespace {

// Records a failure but still returns an empty string when the answer's data is not a string, so
// setup goes on and later checks fail one by one.
std::string data_id(const json& answer) {
    EXPECT_TRUE(succeeded(answer)) << answer.dump();
    return answer["data"].is_string() ? answer["data"].get<std::string>() : std::string{};
}

// The name repeats the id, and the original price equals the price at rate 100, so the line total
// is just cnt * price: 3 包 at 500 gives 1500.
json goods_line(const std::string& id, const std::string& unit, double cnt, double price) {
    return {{"goods_id", id},       {"goods_name", id},         {"goods_unit", unit}, {"goods_cnt", cnt},
            {"goods_price", price}, {"goods_ori_price", price}, {"goods_rate", 100},  {"total_money", cnt * price}};
}

}  // namespace

SalesReportFixture::SalesReportFixture() : clerk(make_user("clerk")) {
    // Every save and approval below is stamped with this clock; the home tests move it later.
    now = mar1_last_ms;
    add_member(clerk, owner.company_id, "user",
               {"sales-orders-create", "sales-orders-query", "sales-report", "sales-store-report", "receipt-orders-create"});
    // Reports and the sales list name members by this members id rather than by user id, which is
    // why tests compare against these two values.
    const std::string member_of = "SELECT id FROM members WHERE user_id = ? AND company_id = ?";
    clerk_member = text(member_of, clerk.user_id, owner.company_id);
    owner_member = text(member_of, owner.user_id, owner.company_id);
    other_customer = data_id(as_owner("store/index/saveStore", {{"storeId", ""}, {"data", {{"name", "便利店"}}}}));
    // A single unit of scale 1 makes the sold unit the base unit, so counts and costs of these
    // goods need no conversion.
    const auto single_unit = [&](const std::string& name, const std::string& unit) {
        const json goods{{"name", name},
                         {"unit", unit},
                         {"unit_list", {{{"unit", unit}, {"scale", 1}}}},
                         {"sku_datas", {{{"unit", unit}, {"name", ""}, {"skus", json::array()}, {"price", 100}}}}};
        return data_id(as_owner("goods/index/saveGoods", {{"goodsId", ""}, {"data", goods}, {"version", "v2"}}));
    };
    crisps_id = single_unit("薯片", "包");
    sugar_id = single_unit("散糖", "斤");
    drinks_id = "cat-drinks";
    brand_id = "brand-cola";
    execute(
        "INSERT INTO goods_categories(id, company_id, name, create_time) VALUES ('cat-drinks', ?1, '饮料', 0), ('cat-snacks', ?1, '零食', "
        "0)",
        owner.company_id);
    execute("INSERT INTO goods_brands(id, company_id, name, create_time) VALUES ('brand-cola', ?, '可口', 0)", owner.company_id);
    // Costs per base unit in tenths of a fen.
    execute("UPDATE goods SET cid = 'cat-drinks', brand_id = 'brand-cola', cost_price = 1000 WHERE id = ?", goods_id);
    execute("UPDATE goods SET cid = 'cat-snacks', cost_price = 2000 WHERE id = ?", crisps_id);
    execute("UPDATE goods SET cost_price = 500 WHERE id = ?", sugar_id);

    // Whoever saves, the owner approves, so only the author differs between documents; returns the
    // saved id.
    const auto approved = [&](const SignedInUser& user, const std::string& kind, json data) {
        const auto id = data_id(save(user, kind, data));
        EXPECT_TRUE(succeeded(as_owner(path(kind, "approvedOrders"), {{"ordersId", id}})));
        return id;
    };
    const auto dated = [&](const std::string& kind, const std::string& party, std::int64_t date, const json& lines) {
        // Starts from an empty document, then replaces its lines, party and date.
        json data = document(kind, json::array());
        data["orders_goods"] = lines;
        data["store_id"] = party;
        data["orders_date"] = date;
        return data;
    };
    // A gift line at price 0 adds a bottle to S1's units and cost but nothing to its amount: 24 +
    // 3 + 1 = 28 units.
    json gift = line(1, 0);
    gift["gift"] = true;
    // One millisecond before midnight, so S1 falls on 28 Feb; 5600 + 1500 of goods, plus the 200
    // fee, minus the 300 discount, gives its total of 7000.
    json s1 = dated("sales", customer_id, feb28_last_ms, {line(2, 2800, "箱"), goods_line(crisps_id, "包", 3, 500), gift});
    s1["orders_extend_fee"] = 200;
    s1["orders_discount_money"] = 300;
    approved(owner, "sales", s1);
    // Saved by the owner, but create_mid set to the clerk's member id makes the clerk its
    // salesman.
    json s2 = dated("sales", other_customer, mar1_start, {goods_line(crisps_id, "包", 4, 500), goods_line(sugar_id, "斤", 10, 100)});
    s2["create_mid"] = clerk_member;
    approved(owner, "sales", s2);
    approved(clerk, "sales", dated("sales", customer_id, mar1_start + 10 * 3'600'000, json::array({line(5, 250)})));
    approved(owner, "sales-refund", dated("sales-refund", customer_id, mar1_start + 12 * 3'600'000, json::array({line(1, 2800, "箱")})));

    // This administrator makes S4 and then loses membership, so S4's creator matches no member
    // row.
    const auto removed = make_user("removed");
    add_member(removed, owner.company_id, "admin");
    approved(removed, "sales",
             dated("sales", other_customer, mar1_start + 14 * 3'600'000, json::array({goods_line(sugar_id, "斤", 4, 100)})));
    execute("DELETE FROM members WHERE user_id = ? AND company_id = ?", removed.user_id, owner.company_id);

    // Saved but never approved, so it must count nowhere.
    data_id(save(owner, "sales", dated("sales", customer_id, mar1_start, json::array({line(100, 250)}))));
    const auto voided =
        approved(owner, "sales", dated("sales", customer_id, mar1_start, json::array({goods_line(crisps_id, "包", 7, 500)})));
    // Approved and then deleted, so its 3500 must not show.
    EXPECT_TRUE(succeeded(as_owner(path("sales", "deleteOrders"), {{"ordersId", voided}})));

    // A user in its own company; its approved 9900 sale must never reach this company's figures.
    const auto stranger = make_user("stranger");
    const auto stranger_customer =
        data_id(act("store/index/saveStore", {{"storeId", ""}, {"data", {{"name", "外公司客户"}}}}, stranger.token, stranger.company_id));
    json foreign = dated("sales", stranger_customer, mar1_start,
                         json::array({{{"goods_name", "外品"}, {"goods_cnt", 1}, {"goods_price", 9900}, {"total_money", 9900}}}));
    const auto foreign_id =
        data_id(act("sales/orders/saveOrders", {{"data", foreign}, {"ordersId", ""}}, stranger.token, stranger.company_id));
    EXPECT_TRUE(succeeded(act("sales/orders/approvedOrders", {{"ordersId", foreign_id}}, stranger.token, stranger.company_id)));

    // Creates a finance order in the area for the party at 09:00 on 1 Mar, without approving it;
    // the caller decides that.
    const auto settle = [&](const std::string& area, int type, const std::string& party, int biz_type, double money) {
        const json data{{"settle_type", type},          {"biz_type", biz_type},  {"biz_id", party},
                        {"account_id", "10"},           {"actual_money", money}, {"discount_money", 0},
                        {"orders_list", json::array()}, {"orders_no", ""},       {"orders_date", mar1_start + 9 * 3'600'000}};
        return data_id(as_owner("finance/" + area + "/createOrders", {{"data", data}}));
    };
    const auto approve = [&](const std::string& area, const std::string& id) {
        EXPECT_TRUE(succeeded(as_owner("finance/" + area + "/approvedOrders", {{"ordersId", id}})));
    };
    approve("receipt", settle("receipt", 30, customer_id, 1, 500));
    approve("payment", settle("payment", 40, supplier_id, 2, 300));
    // Waiting for approval, it counts nowhere yet.
    settle("receipt", 30, customer_id, 1, 700);
    // Approved and then deleted, so, like the pending 700 above, it must not count.
    const auto dropped = settle("receipt", 30, customer_id, 1, 800);
    approve("receipt", dropped);
    EXPECT_TRUE(succeeded(as_owner("finance/receipt/deleteOrders", {{"ordersId", dropped}})));
}

// Returns a null json when the answer has no data, after recording the action, request and answer
// on failure.
json SalesReportFixture::report(const SignedInUser& user, const std::string& action, const json& data) {
    const auto answer = as(user, action, data);
    EXPECT_TRUE(succeeded(answer)) << action << " " << data.dump() << " → " << answer.dump();
    return answer.value("data", json());
}

}  // namespace cloud::testing
