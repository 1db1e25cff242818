// Receipts, payments, charge-offs, daily vouchers, fund accounts and the
// settlement links: thin handlers over settlement/.
#include "cloud/actions/areas.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/printing/orders_view.hpp"
#include "cloud/settlement/arrears_report.hpp"
#include "cloud/settlement/fund_accounts.hpp"
#include "cloud/settlement/fund_transfers.hpp"
#include "cloud/settlement/settle_orders.hpp"

namespace cloud::actions {
namespace {

using nlohmann::json;

// Joins a prefix and a step with a dash, e.g. ("receipt-orders", "query") gives
// "receipt-orders-query".
std::string code(std::string_view prefix, std::string_view step) { return std::string{prefix} + "-" + std::string{step}; }

// Export target: the storage root and address, the caller's company and the request time.
exporting::Destination destination_of(Context& context) {
    const auto& storage = context.services.storage;
    return {storage.root, storage.address(), context.company_id(), context.now_ms};
}

// The create body: charge-offs wrap theirs once more.
json created_data(const Context& context, std::string_view kind) {
    // Charge-offs are nested one level deeper: {"data":{"data":{...}}} yields the inner object,
    // and every other kind yields the first "data".
    const json body = object_field(context.data, "data");
    return kind == "chargeoff" ? object_field(body, "data") : body;
}

// The record actions of `kind` under `path`, its codes under `prefix`.
void add_record_kind(Registry& registry, const std::string& path, const std::string& kind, const std::string& prefix,
                     const std::string& create_action) {
    // Every record kind gets list, read, create, approve and void. The create action's name comes
    // from the caller, and every shown caller passes "createOrders".
    registry.add({path + "listOrders", Access::member, code(prefix, "query"),
                  [kind](Context& context) { return ok(settlement::list_records(context.scope(), kind, context.data)); }, Effect::reads});
    registry.add(
        {path + "getOrders", Access::member, code(prefix, "query"),
         [kind](Context& context) { return answer(settlement::read_record(context.scope(), kind, text_field(context.data, "ordersId"))); },
         Effect::reads});
    registry.add({path + create_action, Access::member, code(prefix, "create"), [kind](Context& context) {
                      // Creating a record notifies the document listeners, and so does voiding
                      // one.
                      const auto saved = settlement::create_record(context.scope(), context.services.document_listeners, kind,
                                                                   created_data(context, kind));
                      return saved ? ok(*saved) : failure(saved.refusal());
                  }});
    // Approve and void carry no code, so dispatch checks only membership.
    registry.add({path + "approvedOrders", Access::member, "", [kind](Context& context) {
                      return answer(settlement::approve_record(context.scope(), kind, text_field(context.data, "ordersId")));
                  }});
    registry.add({path + "deleteOrders", Access::member, "", [kind](Context& context) {
                      return answer(settlement::void_record(context.scope(), context.services.document_listeners, kind,
                                                            text_field(context.data, "ordersId")));
                  }});
}

// Money kinds add charge-off of advances, export and the print view to the record actions. Their
// codes use kind + "-orders", e.g. "payment" gives "payment-orders-export".
void add_money_kind(Registry& registry, const std::string& path, const std::string& kind) {
    const std::string prefix = kind + "-orders";
    add_record_kind(registry, path, kind, prefix, "createOrders");
    // Charging off an advance needs the create code rather than a code of its own.
    registry.add({path + "chargeOffOrders", Access::member, code(prefix, "create"), [kind](Context& context) {
                      return answer(settlement::charge_off_advance(context.scope(), context.services.document_listeners, kind,
                                                                   text_field(context.data, "ordersId")));
                  }});
    registry.add({path + "exportOrders", Access::member, code(prefix, "export"),
                  [kind](Context& context) {
                      // Export runs in a read transaction and writes its output to the destination
                      // built from the storage service.
                      return answer(settlement::export_records(context.scope(), kind, context.data, destination_of(context)));
                  },
                  Effect::reads});
    registry.add({path + "getOrdersView", Access::member, code(prefix, "print"),
                  [kind](Context& context) { return answer(printing::settle_view(context.scope(), kind, context.data)); }, Effect::reads});
}

// Fund accounts live under "finance/account/". Listing and reading need only membership.
void add_account_actions(Registry& registry) {
    const std::string path = "finance/account/";
    registry.add({path + "listAccount", Access::member, "",
                  [](Context& context) { return ok(settlement::list_accounts(context.scope(), context.data)); }, Effect::reads});
    registry.add({path + "getAccount", Access::member, "",
                  [](Context& context) { return answer(settlement::get_account(context.scope(), text_field(context.data, "id"))); },
                  Effect::reads});
    registry.add({path + "saveAccount", Access::member, "account-create", [](Context& context) {
                      return answer(
                          settlement::save_account(context.scope(), text_field(context.data, "id"), object_field(context.data, "data")));
                  }});
    registry.add({path + "deleteAccount", Access::member, "account-create",
                  [](Context& context) { return answer(settlement::delete_account(context.scope(), text_field(context.data, "id"))); }});
    // The balance change takes the account id and the request's "data" object.
    registry.add({path + "modifyAccountBalance", Access::member, "account-delete", [](Context& context) {
                      return answer(
                          settlement::modify_balance(context.scope(), text_field(context.data, "id"), object_field(context.data, "data")));
                  }});
}

// Fund transfers have their own handlers, with codes under the "transf-orders" prefix.
void add_transfer_actions(Registry& registry) {
    const std::string path = "finance/transfer/";
    registry.add({path + "listOrders", Access::member, "transf-orders-query",
                  [](Context& context) { return ok(settlement::list_transfers(context.scope(), context.data)); }, Effect::reads});
    registry.add({path + "getOrders", Access::member, "transf-orders-query",
                  [](Context& context) { return answer(settlement::read_transfer(context.scope(), text_field(context.data, "ordersId"))); },
                  Effect::reads});
    registry.add({path + "saveOrders", Access::member, "transf-orders-create", [](Context& context) {
                      const auto saved = settlement::save_transfer(context.scope(), object_field(context.data, "data"));
                      return saved ? ok(*saved) : failure(saved.refusal());
                  }});
    registry.add({path + "approvedOrders", Access::member, "", [](Context& context) {
                      return answer(settlement::approve_transfer(context.scope(), text_field(context.data, "ordersId")));
                  }});
    registry.add({path + "deleteOrders", Access::member, "", [](Context& context) {
                      return answer(settlement::void_transfer(context.scope(), text_field(context.data, "ordersId")));
                  }});
}

}  // namespace

void add_finance_actions(Registry& registry) {
    add_money_kind(registry, "finance/receipt/", "receipt");
    add_money_kind(registry, "finance/payment/", "payment");
    add_record_kind(registry, "finance/chargeoff/", "chargeoff", "chargeoff-orders", "createOrders");
    // The daily vouchers use the kind "dailyIncpay" but codes under "incpay-orders".
    add_record_kind(registry, "finance/dailyacc/", "dailyIncpay", "incpay-orders", "createOrders");
    add_account_actions(registry);
    add_transfer_actions(registry);
    registry.add({"finance/settle/listOrders", Access::member, "",
                  [](Context& context) { return ok(settlement::linked_records(context.scope(), context.data)); }, Effect::reads});
    registry.add({"finance/settle/listStoreSettleStats", Access::member, "settle-store-stats",
                  [](Context& context) { return answer(settlement::arrears_report(context.scope(), 1, context.data)); }, Effect::reads});
    registry.add({"finance/settle/listSupplierSettleStats", Access::member, "settle-supplier-stats",
                  [](Context& context) { return answer(settlement::arrears_report(context.scope(), 2, context.data)); }, Effect::reads});
}

}  // namespace cloud::actions
