// Sales orders, sales returns, purchase orders and purchase returns: the
// same actions over the table of kinds. Steps check their own state,
// permission and creator rules in documents/.
#include "cloud/actions/areas.hpp"
#include "cloud/documents/trading_export.hpp"
#include "cloud/documents/trading_reads.hpp"
#include "cloud/documents/trading_save.hpp"
#include "cloud/documents/trading_steps.hpp"
#include "cloud/documents/trading_stock.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/printing/orders_view.hpp"

namespace cloud::actions {
namespace {

using documents::Kind;
using nlohmann::json;
using Step = Outcome (*)(const Scope&, const documents::Listeners&, const Kind&, std::string_view);

// Turns a step function into a handler. kind is captured by reference, so the Kind must outlive
// the registry; the entries of documents::kinds() are what get referred to. Each step gets the
// scope, the document listeners, the kind and ordersId from data.
Handler step_handler(const Kind& kind, Step step) {
    return [&kind, step](Context& context) {
        return answer(step(context.scope(), context.services.document_listeners, kind, text_field(context.data, "ordersId")));
    };
}

// A permission code is the kind's prefix, a dash and the step name. For example, prefix "xs" with
// "query" gives "xs-query".
std::string code(const Kind& kind, std::string_view step) { return std::string{kind.code_prefix} + "-" + std::string{step}; }

// Registers the same set of actions under each kind's path. Every lambda captures kind by
// reference, like step_handler does.
void add_kind(Registry& registry, const Kind& kind) {
    // Action names are appended straight after the path, so a path "p/" gives "p/listOrders".
    const std::string path{kind.path};
    registry.add({path + "listOrders",
                  Access::member,
                  {code(kind, "query"), std::string{kind.settle_code}},
                  [&kind](Context& context) { return answer(documents::list_orders(context.scope(), kind, context.data)); },
                  Effect::reads});
    registry.add({path + "getOrders", Access::member, code(kind, "query"),
                  [&kind](Context& context) {
                      return answer(documents::get_order(context.scope(), kind, text_field(context.data, "ordersId"),
                                                         context.services.record_readers));
                  },
                  Effect::reads});
    registry.add({path + "getOrdersView", Access::member, code(kind, "print"),
                  [&kind](Context& context) { return answer(printing::orders_view(context.scope(), kind, context.data)); }, Effect::reads});
    registry.add({path + "exportOrders", Access::member, code(kind, "export"),
                  [&kind](Context& context) {
                      const auto& storage = context.services.storage;
                      // The export builds the same destination as the stock goods export: storage
                      // root, address, company and current time.
                      const exporting::Destination destination{storage.root, storage.address(), context.company_id(), context.now_ms};
                      return answer(documents::export_orders(context.scope(), kind, context.data, destination));
                  },
                  Effect::reads});
    registry.add({path + "saveOrders", Access::member, code(kind, "create"), [&kind](Context& context) {
                      const auto saved = documents::save_order(context.scope(), context.services.document_listeners, kind,
                                                               text_field(context.data, "ordersId"), object_field(context.data, "data"));
                      // A saved order is answered with ok, and a refusal with failure.
                      return saved ? ok(*saved) : failure(saved.refusal());
                  }});
    // These steps pass an empty code, which adds no codes to the action's permissions.
    registry.add({path + "approvedOrders", Access::member, "", step_handler(kind, documents::approve_order)});
    registry.add({path + "completeOrders", Access::member, "", step_handler(kind, documents::complete_order)});
    // Cancelling also needs the stock sources, which is why it is written out here rather than
    // built with step_handler.
    registry.add({path + "cancelOrders", Access::member, "", [&kind](Context& context) {
                      return answer(documents::undo_order(context.scope(), context.services.stock_sources,
                                                          context.services.document_listeners, kind, text_field(context.data, "ordersId")));
                  }});
    registry.add({path + "applyStockOrders",
                  Access::member,
                  {std::string{kind.stock().stock_code}, std::string{stock::direction_code(kind.stock().stk_type)}},
                  [&kind](Context& context) {
                      return answer(documents::apply_stock_order(context.scope(), context.services.stock_sources, kind,
                                                                 text_field(context.data, "ordersId"),
                                                                 text_field(context.data, "warehouseId")));
                  }});
    registry.add({path + "deleteOrders", Access::member, "", step_handler(kind, documents::void_order)});
    // Kinds that do not deliver stop here, so they get no deliver or update action.
    if (!kind.delivers) return;
    registry.add({path + "deliverOrders", Access::member, "", step_handler(kind, documents::deliver_order)});
    registry.add({path + "updateOrders", Access::member, "", [&kind](Context& context) {
                      return answer(documents::update_order(context.scope(), context.services.document_listeners, kind,
                                                            text_field(context.data, "ordersId"), context.data.value("upDatas", json())));
                  }});
}

}  // namespace

void add_trading_actions(Registry& registry) {
    // Each kind gets its own full set of actions. If two kinds gave the same path, Registry::add
    // would throw on the duplicate.
    for (const auto& kind : documents::kinds()) add_kind(registry, kind);
}

}  // namespace cloud::actions
