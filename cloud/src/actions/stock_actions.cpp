// Stock documents: saving in and out, approving, voiding and the reads.
#include <map>

#include "cloud/actions/areas.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/stock/stock_corrections.hpp"
#include "cloud/stock/stock_kinds.hpp"
#include "cloud/stock/stock_orders.hpp"

namespace cloud::actions {
namespace {

// A stock editor opened from a trading document may save with that
// document's own stock code.
bool holds_code_for(const Context& context, const stock::StockDocument& document) {
    const auto& membership = *context.membership;
    if (membership.holds(stock::incoming(document.stk_type) ? "stock-into" : "stock-out")) return true;
    static const std::map<std::string, std::string, std::less<>> source_codes{{"sales", "sales-orders-outstock"},
                                                                              {"sales-refund", "sales-refund-intostock"},
                                                                              {"purchase", "purchase-orders-intostock"},
                                                                              {"purchase-refund", "purchase-refund-outstock"}};
    const auto code = source_codes.find(document.rel_orders_type);
    return code != source_codes.end() && membership.holds(code->second);
}

nlohmann::json save_direction(Context& context, bool into) {
    auto document = stock::read_stock_document(object_field(context.data, "data"));
    if (!document) return failure(document.refusal());
    if (document->stk_type == 0 || stock::incoming(document->stk_type) != into) return failure("INVALID_PARAM", "业务类型不正确");
    if (!holds_code_for(context, *document)) return failure("PERMISSION_DENIED", "你的用户不具有此操作权限");
    const auto saved = stock::save_stock_document(context.scope(), context.services.stock_sources, *document);
    if (!saved) return failure(saved.refusal());
    return ok(*saved);
}

nlohmann::json approve(Context& context) {
    return answer(stock::approve_stock_document(context.scope(), text_field(context.data, "ordersId")));
}

nlohmann::json void_document(Context& context) {
    return answer(stock::void_as_caller(context.scope(), context.services.stock_sources, text_field(context.data, "ordersId")));
}

nlohmann::json get_document(Context& context) {
    return answer(stock::get_stock_document(context.scope(), context.services.stock_sources, text_field(context.data, "ordersId")));
}

nlohmann::json list_documents(Context& context) {
    return ok(stock::list_stock_documents(context.scope(), context.services.stock_sources, context.data));
}

}  // namespace

void add_stock_actions(Registry& registry) {
    registry.add({"stock/orders/intoOrders",
                  Access::member,
                  {"stock-into", "sales-refund-intostock", "purchase-orders-intostock"},
                  [](Context& context) { return save_direction(context, true); }});
    registry.add({"stock/orders/outOrders",
                  Access::member,
                  {"stock-out", "sales-orders-outstock", "purchase-refund-outstock"},
                  [](Context& context) { return save_direction(context, false); }});
    // Approving and voiding name codes the catalogue lacks, and reading
    // follows the source documents too; the rules check them.
    registry.add({"stock/orders/approvedOrders", Access::member, {}, approve});
    registry.add({"stock/orders/deleteOrders", Access::member, {}, void_document});
    registry.add({"stock/orders/getOrders", Access::member, {}, get_document, Effect::reads});
    registry.add({"stock/orders/listOrders", Access::member, {}, list_documents, Effect::reads});
    registry.add({"stock/goods/updateGoodsStock", Access::member, "stock-edit-count",
                  [](Context& context) { return answer(stock::update_goods_stock(context.scope(), context.data)); }});
    registry.add({"stock/goods/updateGoodsCostPrice", Access::member, "stock-edit-cost",
                  [](Context& context) { return answer(stock::update_goods_cost_price(context.scope(), context.data)); }});
}

}  // namespace cloud::actions
