/*
 * Sets up a company's trading parties and goods through the same actions the app calls, and shapes
 * the request JSON the tests send. The constructor saves a customer, a supplier and one goods item
 * sold by the bottle and by the box of 12, keeping each new id. line and document fill those ids
 * into lines and documents, path maps a kind to its action prefix, and save and saved send a
 * document as a given user or as the owner.
 */
#include "trading_fixture.hpp"

namespace cloud::testing {

using nlohmann::json;

std::string new_id(const json& answer) {
    EXPECT_TRUE(succeeded(answer)) << answer.dump();
    // A failed answer marks the test failed yet still returns an empty id, so the caller carries
    // on.
    return answer["data"].is_string() ? answer["data"].get<std::string>() : std::string{};
}

TradingFixture::TradingFixture() : owner(make_user("owner")) {
    customer_id = new_id(as_owner("store/index/saveStore", {{"storeId", ""}, {"data", {{"name", "华联超市"}}}}));
    supplier_id =
        new_id(as_owner("supplierv2/index/saveSupplier", {{"supplierId", ""}, {"data", {{"name", "饮料批发"}}}, {"version", "v2"}}));
    const json goods{
        {"name", "可乐"},
        {"unit", "瓶"},
        {"unit_list", {{{"unit", "瓶"}, {"scale", 1}}, {{"unit", "箱"}, {"scale", 12}}}},
        {"sku_datas",
         {{{"unit", "瓶"}, {"name", ""}, {"skus", json::array()}, {"price", 250}, {"market_price", 300}, {"bid_price", 150}},
          {{"unit", "箱"}, {"name", ""}, {"skus", json::array()}, {"price", 2800}, {"market_price", 3600}, {"bid_price", 1700}}}}};
    goods_id = new_id(as_owner("goods/index/saveGoods", {{"goodsId", ""}, {"data", goods}, {"version", "v2"}}));
}

// The amount defaults to cnt × price: line(2, 250) gets 500.
json TradingFixture::line(double cnt, double price, const std::string& unit) const { return line(cnt, price, cnt * price, unit); }

json TradingFixture::line(double cnt, double price, double total, const std::string& unit) const {
    return {{"goods_id", goods_id}, {"goods_name", "可乐"},     {"goods_unit", unit}, {"goods_cnt", cnt},
            {"goods_price", price}, {"goods_ori_price", price}, {"goods_rate", 100},  {"total_money", total}};
}

json TradingFixture::document(const std::string& kind, const json& lines) const {
    // "sales" and "sales-refund" name the customer; every other kind names the supplier.
    const bool customer = kind.starts_with("sales");
    json data{{"orders_no", ""}, {"orders_date", now}, {"orders_goods", lines}, {"remark", "备注"}};
    data[customer ? "store_id" : "supplier_id"] = customer ? customer_id : supplier_id;
    return data;
}

std::string TradingFixture::path(const std::string& kind, const std::string& action) const {
    if (kind == "sales") return "sales/orders/" + action;
    if (kind == "sales-refund") return "sales/refund/" + action;
    if (kind == "purchase") return "purchase/orders/" + action;
    // Any kind that is not one of the three above maps to the purchase refund actions.
    return "purchase/refund/" + action;
}

json TradingFixture::save(const SignedInUser& user, const std::string& kind, const json& data, const std::string& id) {
    // The default empty id saves a new document; passing an existing id saves over it.
    return as(user, path(kind, "saveOrders"), {{"data", data}, {"ordersId", id}});
}

std::string TradingFixture::saved(const std::string& kind, const json& data) { return new_id(save(owner, kind, data)); }

}  // namespace cloud::testing
