// Transfers and inventory counts: the same seven actions each.
#include "cloud/actions/areas.hpp"
#include "cloud/domain/membership.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/stock/executable_orders.hpp"

namespace cloud::actions {
namespace {

using stock::Executable;

// Registers seven actions for one executable kind under "stock/<key>/". All their codes share the
// kind's prefix, e.g. a prefix P gives P-query and P-create.
void add_executable(Registry& registry, Executable executable) {
    const std::string area = "stock/" + std::string{stock::executable_key(executable)} + "/";
    const std::string codes{stock::executable_codes(executable)};
    // Approval stays with "-approve" and "approve-orders-all"; the rules
    // check owner, state and warehouses.
    const Permissions steps{codes + "-approve", std::string{approve_all}};
    // Listing and reading need the query code and run in a read transaction.
    registry.add({area + "listOrders", Access::member, codes + "-query",
                  [executable](Context& context) { return ok(stock::list_executables(context.scope(), executable, context.data)); },
                  Effect::reads});
    registry.add({area + "getOrders", Access::member, codes + "-query",
                  [executable](Context& context) {
                      return answer(stock::get_executable(context.scope(), executable, text_field(context.data, "ordersId")));
                  },
                  Effect::reads});
    // The saved value is wrapped in ok directly; a refusal becomes a failure.
    registry.add({area + "saveOrders", Access::member, codes + "-create", [executable](Context& context) {
                      const auto saved = stock::save_executable(context.scope(), executable, text_field(context.data, "ordersId"),
                                                                object_field(context.data, "data"));
                      return saved ? ok(*saved) : failure(saved.refusal());
                  }});
    // Approve, process and complete share the same two-code permission set.
    registry.add({area + "approvedOrders", Access::member, steps, [executable](Context& context) {
                      return answer(stock::approve_executable(context.scope(), executable, text_field(context.data, "ordersId")));
                  }});
    registry.add({area + "processOrders", Access::member, steps, [executable](Context& context) {
                      // Processing also gets the stock sources, which the void below uses too.
                      return answer(stock::execute_executable(context.scope(), context.services.stock_sources, executable,
                                                              text_field(context.data, "ordersId")));
                  }});
    registry.add({area + "completeOrders", Access::member, steps, [executable](Context& context) {
                      return answer(stock::complete_executable(context.scope(), executable, text_field(context.data, "ordersId")));
                  }});
    // A maker voids its own draft without a code; the rule checks the rest.
    registry.add({area + "deleteOrders", Access::member, {}, [executable](Context& context) {
                      // Voiding a document gets the stock sources, as processing does.
                      return answer(stock::void_executable(context.scope(), context.services.stock_sources, executable,
                                                           text_field(context.data, "ordersId")));
                  }});
}

}  // namespace

// Both kinds get identical actions; only the key and the code prefix differ.
void add_executable_actions(Registry& registry) {
    add_executable(registry, Executable::transfer);
    add_executable(registry, Executable::count);
}

}  // namespace cloud::actions
