// Stock documents: saving in and out, approving, voiding and the reads.
#include "cloud/actions/areas.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/stock/stock_kinds.hpp"
#include "cloud/stock/stock_orders.hpp"

namespace cloud::actions {
namespace {

// A stock editor opened from a trading document may save with that
// document's own stock code.
bool holds_code_for(const Context& context, const stock::StockDocument& document) {
    const auto& membership = *context.membership;
    if (membership.holds(std::string{stock::direction_code(document.stk_type)})) return true;
    const auto* source = stock::trading_stock(document.rel_orders_type);
    return source && membership.holds(std::string{source->stock_code});
}

// Saving in or out: the direction's own code, or the stock step code of a
// trading kind that moves goods that way.
std::vector<std::string> direction_codes(bool into) {
    std::vector<std::string> codes{std::string{stock::direction_code(into ? 1 : -1)}};
    for (const auto& source : stock::trading_stocks()) {
        if (stock::incoming(source.stk_type) == into) codes.emplace_back(source.stock_code);
    }
    return codes;
}

nlohmann::json save_direction(Context& context, bool into) {
    auto document = stock::read_stock_document(object_field(context.data, "data"), context.scope().now_ms);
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
    registry.add(
        {"stock/orders/intoOrders", Access::member, direction_codes(true), [](Context& context) { return save_direction(context, true); }});
    registry.add({"stock/orders/outOrders", Access::member, direction_codes(false),
                  [](Context& context) { return save_direction(context, false); }});
    // Approving and voiding name codes the catalogue lacks, and reading
    // follows the source documents too; the rules check them.
    registry.add({"stock/orders/approvedOrders", Access::member, {}, approve});
    registry.add({"stock/orders/deleteOrders", Access::member, {}, void_document});
    registry.add({"stock/orders/getOrders", Access::member, {}, get_document, Effect::reads});
    registry.add({"stock/orders/listOrders", Access::member, {}, list_documents, Effect::reads});
}

}  // namespace cloud::actions
