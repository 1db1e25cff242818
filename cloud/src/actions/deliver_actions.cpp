// Delivery: documents, waybills, express templates, sender addresses and
// the delivery settings. Rights beyond the registered codes are checked in
// deliver/; platform calls run with no transaction open.
#include "cloud/actions/areas.hpp"
#include "cloud/deliver/deliver_data.hpp"
#include "cloud/deliver/deliver_orders.hpp"
#include "cloud/deliver/deliver_rules.hpp"
#include "cloud/deliver/deliver_settings.hpp"
#include "cloud/deliver/express_templates.hpp"
#include "cloud/deliver/platform_lookups.hpp"
#include "cloud/deliver/sender_addresses.hpp"
#include "cloud/deliver/waybills.hpp"
#include "cloud/json_fields.hpp"

namespace cloud::actions {
namespace {

using nlohmann::json;
namespace codes = deliver::codes;

// Folds a Result<json> into the response envelope: its value inside ok, or its refusal as a
// failure. The check and record steps below use it so a refused deliver call always answers in the
// same shape.
json answered(const Result<json>& result) { return result ? ok(*result) : failure(result.refusal()); }

// The same folding for results whose value is not json, such as the id returned by a save.
template <typename T>
json answered_id(const Result<T>& result) {
    return result ? ok(*result) : failure(result.refusal());
}

// Reads "ordersId" from the request data; every document check below locates its deliver document
// this way.
std::string orders_id(const Context& context) { return text_field(context.data, "ordersId"); }

// The record steps keep what they wrote on a refusal too: the waybills a
// refused use took or cancelled must stay accounted for on the document.
PeerSteps deploy_steps(const DeliverPeers& peers) {
    // check_effect is writes, so dispatch runs this check in a write transaction rather than a
    // read. The "data" of the check's answer becomes the plan handed to take_waybills.
    return {
        .check =
            [peers](Context& context) {
                // The check gets the company scope, the platform keys, the document id and the
                // request's "data" object. A refusal here stops the action before the platform is
                // called.
                return answered(deliver::check_deploy(context.scope(), peers.keys, orders_id(context), object_field(context.data, "data")));
            },
        .call = [peers](const json& plan) { return deliver::take_waybills(peers.platform, plan); },
        .record =
            [](Context& context, const json& taken) {
                // The flag is set before record_waybills runs, so it already holds whichever way
                // that call ends.
                context.keep_writes_on_failure = true;
                return answered(deliver::record_waybills(context.scope(), taken));
            },
        .check_effect = Effect::writes,
        .after =
            [peers](const json& recorded) {
                // after receives the record step's whole answer. A failure is passed on unchanged,
                // so settlement runs only on waybills that were recorded.
                if (is_failure(recorded)) return recorded;
                // The record transaction has finished by now, so this second platform call also
                // runs with no transaction open. It works on the recorded answer's "data".
                return answered(deliver::settle_waybills(peers.platform, recorded["data"]));
            }};
}

PeerSteps cancel_steps(const DeliverPeers& peers) {
    return {
        .check =
            [peers](Context& context) {
                // Same inputs as the deploy check. Nothing sets check_effect here, so dispatch
                // opens a write transaction only if that field's default is writes.
                return answered(deliver::check_cancel(context.scope(), peers.keys, orders_id(context), object_field(context.data, "data")));
            },
        .call = [peers](const json& plan) { return deliver::cancel_waybills(peers.platform, plan); },
        .record =
            [](Context& context, const json& plan) {
                // The lambda's parameter holds what cancel_waybills returned, not the checked
                // plan. The flag is set before the write for the same reason as in deploy.
                context.keep_writes_on_failure = true;
                return answer(deliver::record_cancel(context.scope(), plan));
            }};
}

PeerSteps void_steps(const DeliverPeers& peers) {
    // Two stages: check_void loads the document and may refuse it; only a loaded document reaches
    // void_plan, which builds the cancellation plan with the platform keys.
    return {.check = [peers](Context& context) -> json {
                const auto order = deliver::check_void(context.scope(), orders_id(context));
                if (!order) return failure(order.refusal());
                return answered(deliver::void_plan(context.scope(), peers.keys, *order));
            },
            .call = [peers](const json& plan) { return deliver::cancel_for_void(peers.platform, plan); },
            .record =
                [](Context& context, const json& plan) {
                    // The void writes are kept even when record_void refuses, matching the deploy
                    // and cancel records.
                    context.keep_writes_on_failure = true;
                    return answer(deliver::record_void(context.scope(), plan));
                }};
}

// Read-only through the platform: the record step writes nothing and returns the templates as they
// came.
PeerSteps waybill_template_steps(const DeliverPeers& peers) {
    return {.check =
                [peers](Context& context) {
                    // The carrier code "cpCode" from the request picks which templates the check
                    // prepares.
                    return answered(deliver::check_waybill_templates(context.scope(), peers.keys, text_field(context.data, "cpCode")));
                },
            .call = [peers](const json& checked) { return deliver::waybill_templates(peers.platform, checked); },
            .record = [](Context&, const json& templates) { return ok(templates); }};
}

PeerSteps use_channel_steps(const DeliverPeers& peers) {
    // check_use_channels yields a plain value and cannot refuse, so it is wrapped in ok directly
    // and always reaches the platform call.
    return {.check = [peers](Context& context) { return ok(deliver::check_use_channels(context.scope(), peers.keys)); },
            .call = [peers](const json& checked) { return deliver::use_channels(peers.platform, checked); },
            .record = [](Context&, const json& carriers) { return ok(carriers); }};
}

// The token is bound to the caller's company only, whatever the callback names.
PeerSteps authorisation_steps(const DeliverPeers& peers) {
    // The check sees only the app key and the callback's "data" object. Only the "token" member of
    // the platform's answer is stored.
    return {
        .check =
            [peers](Context& context) { return answered(deliver::check_authorisation(peers.app_key, object_field(context.data, "data"))); },
        .call = [peers](const json& checked) { return deliver::exchange_access_code(peers.platform, checked); },
        .record =
            [peers](Context& context, const json& granted) {
                // The token goes under the scope of the caller's membership together with the
                // platform keys. The record answers an empty ok.
                deliver::store_platform_token(context.scope(), peers.keys, granted["token"].get<std::string>());
                return ok();
            }};
}

// Registers the document actions under "deliver/orders/". Three of them are peer actions that call
// the platform.
void add_document_actions(Registry& registry, const DeliverPeers& peers) {
    const std::string area = "deliver/orders/";
    // listOrders and getOrders both carry this pair of codes.
    const Permissions readers{codes::query, codes::sales_query};
    registry.add({area + "listOrders", Access::member, readers,
                  [](Context& context) { return ok(deliver::list_delivers(context.scope(), context.data)); }, Effect::reads});
    registry.add({area + "getOrders", Access::member, readers,
                  [](Context& context) -> json {
                      // visible_deliver can refuse a document the caller may not see. Only a found
                      // document is turned into JSON.
                      const auto order = deliver::visible_deliver(context.scope(), orders_id(context));
                      return order ? ok(deliver::deliver_json(*order)) : failure(order.refusal());
                  },
                  Effect::reads});
    // No code is registered here, so dispatch only requires membership. Further rights are left to
    // save_deliver, which also gets the "from" field.
    registry.add({area + "saveOrders", Access::member, "", [](Context& context) {
                      return answered_id(deliver::save_deliver(context.scope(), text_field(context.data, "id"),
                                                               object_field(context.data, "data"), text_field(context.data, "from")));
                  }});
    // "datas" arrives as JSON null when absent, and create_from_orders must handle that.
    registry.add({area + "createOrdersByWith", Access::member, {codes::create, codes::sales_deliver}, [](Context& context) {
                      return answered_id(deliver::create_from_orders(context.scope(), context.data.value("datas", json()),
                                                                     text_field(context.data, "type")));
                  }});
    registry.add({area + "approvedOrders", Access::member, "",
                  [](Context& context) { return answer(deliver::approve_deliver(context.scope(), orders_id(context))); }});
    registry.add({area + "completeOrders", Access::member, "",
                  [](Context& context) { return answer(deliver::complete_deliver(context.scope(), orders_id(context))); }});
    // deleteOrders voids the document through the void steps. Waybills still open on the platform
    // are cancelled before the void is recorded.
    registry.add({.path = area + "deleteOrders", .access = Access::member, .peer = void_steps(peers)});
    // Taking waybills needs the print code.
    registry.add({.path = area + "deployOrders", .access = Access::member, .permissions = codes::print, .peer = deploy_steps(peers)});
    registry.add({.path = area + "deleteOrdersExpress", .access = Access::member, .peer = cancel_steps(peers)});
}

// Runs `write` only for a membership that may manage templates. Template writes are registered as
// member actions, and admit refuses those without a membership, so the dereference has a value
// here.
json if_manager(Context& context, const std::function<json()>& write) {
    if (!deliver::may_manage_templates(*context.membership)) return failure("PERMISSION_DENIED", "你的用户不具有此操作权限");
    return write();
}

// Registers templates, sender addresses, carrier lists, the delivery settings and the platform
// authorisation callback.
void add_setup_actions(Registry& registry, const DeliverPeers& peers) {
    registry.add({"deliver/template/listTemplate", Access::member, "",
                  [](Context& context) { return ok(deliver::list_templates(context.scope(), context.data)); }, Effect::reads});
    registry.add({"deliver/template/saveTemplate", Access::member, "", [](Context& context) {
                      // The lambda captures context by reference; this holds because if_manager
                      // calls it before returning.
                      return if_manager(context, [&] {
                          return answered_id(
                              deliver::save_template(context.scope(), text_field(context.data, "id"), object_field(context.data, "data")));
                      });
                  }});
    registry.add({"deliver/template/deleteTemplate", Access::member, "", [](Context& context) {
                      return if_manager(context,
                                        [&] { return answer(deliver::delete_template(context.scope(), text_field(context.data, "id"))); });
                  }});
    registry.add({"deliver/address/listAddress", Access::member, "",
                  [](Context& context) { return ok(deliver::list_addresses(context.scope(), context.data)); }, Effect::reads});
    // Address writes need the manage code, while listing addresses needs only membership.
    registry.add({"deliver/address/saveAddress", Access::member, codes::manage, [](Context& context) {
                      return answered_id(
                          deliver::save_address(context.scope(), text_field(context.data, "id"), object_field(context.data, "data")));
                  }});
    registry.add({"deliver/address/deleteAddress", Access::member, codes::manage,
                  [](Context& context) { return answer(deliver::delete_address(context.scope(), text_field(context.data, "id"))); }});
    // The carrier list ignores the request and the company.
    registry.add({"deliver/common/getExpressCompanys", Access::member, "", [](Context&) { return ok(deliver::express_companies()); },
                  Effect::reads});
    registry.add({.path = "deliver/common/getWaybillTemplates", .access = Access::member, .peer = waybill_template_steps(peers)});
    // Carrier channels come from the platform through the same check, call and record steps as the
    // waybill templates.
    registry.add({.path = "extends/express/getUseChannels", .access = Access::member, .peer = use_channel_steps(peers)});
    registry.add({"extends/market/getApplyApp", Access::member, codes::manage,
                  [](Context& context) { return answered(deliver::read_settings(context.scope(), text_field(context.data, "appId"))); },
                  Effect::reads});
    // Saving the settings needs the platform keys as well as "appId" and "data", so this handler
    // captures peers.
    registry.add({"extends/market/updateApplyAppSet", Access::member, codes::manage, [peers](Context& context) {
                      return answer(deliver::save_settings(context.scope(), peers.keys, text_field(context.data, "appId"),
                                                           object_field(context.data, "data")));
                  }});
    // The authorisation callback needs the manage code and runs as peer steps, so the code
    // exchange happens outside any transaction.
    registry.add({.path = "extends/thridparty/doCallbackByCainiao",
                  .access = Access::member,
                  .permissions = codes::manage,
                  .peer = authorisation_steps(peers)});
}

}  // namespace

// Documents are registered first, then the setup actions.
void add_deliver_actions(Registry& registry, const DeliverPeers& peers) {
    add_document_actions(registry, peers);
    add_setup_actions(registry, peers);
}

}  // namespace cloud::actions
