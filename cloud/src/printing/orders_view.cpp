/*
 * Builds the data for printing a trading document or a settlement record. find_document resolves
 * the request's ordersId, trying it as an id first and then as a document number. with_company
 * wraps the record with the company profile and a layout under company, orders and themeSet.
 * orders_view adds the order's embedded party as bizInfo. settle_view instead rebuilds bizInfo
 * from the party's current record with party_snapshot.
 */
#include "cloud/printing/orders_view.hpp"

#include <functional>

#include "cloud/company/profile.hpp"
#include "cloud/documents/trading_reads.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/parties/party_list.hpp"
#include "cloud/settlement/settle_orders.hpp"
#include "cloud/system/named_data.hpp"

namespace cloud::printing {

using nlohmann::json;

namespace {

using Reader = std::function<Result<json>(const std::string&)>;
using NumberLookup = std::function<std::string(const std::string&)>;

// Preview forms ask for numbers; screens send ids. An id is tried first.
Result<json> find_document(const std::string& key, const Reader& read, const NumberLookup& id_of) {
    // An empty key is not looked up as a number. If no id is found for the number, the first
    // read's refusal is returned rather than a new one.
    auto found = read(key);
    if (found || key.empty()) return found;
    const std::string id = id_of(key);
    return id.empty() ? found : read(id);
}

json saved_layout(const Scope& scope, const documents::Kind& kind) {
    // A missing or malformed saved layout yields an empty object, so printing falls back to no
    // theme rather than failing.
    const auto layout = system::read_named(scope, system::NamedKind::layouts, kind.layout);
    if (!layout || !layout->is_object() || !layout->contains("data")) return json::object();
    return (*layout)["data"];
}

Result<json> with_company(const Scope& scope, json orders, json layout) {
    const auto company = company::read_profile(scope);
    // A refusal from reading the company profile replaces the whole view.
    if (!company) return company.refusal();
    return json{{"company", *company}, {"orders", std::move(orders)}, {"themeSet", std::move(layout)}};
}

// What a trading document keeps of its party, read from the party itself.
json party_snapshot(const Scope& scope, const json& record) {
    const std::string id = text_field(record, "biz_id");
    json snapshot{{"_id", id}, {"name", text_field(record, "biz_name")}};
    if (id.empty()) return snapshot;
    // biz_type 2 reads as a supplier; any other nonzero value reads as a customer.
    const auto kind = record.value("biz_type", 0) == 2 ? parties::Kind::supplier : parties::Kind::customer;
    const auto party = parties::get_party(scope, kind, id);
    if (!party) return snapshot;
    // When the party is found, these four fields are taken from it and override the names stored
    // on the record; missing ones become "".
    for (const char* field : {"name", "contact", "telephone", "address"}) snapshot[field] = party->value(field, json(""));
    return snapshot;
}

}  // namespace

Result<json> orders_view(const Scope& scope, const documents::Kind& kind, const json& request) {
    const auto order = find_document(
        text_field(request, "ordersId"), [&](const std::string& id) { return documents::get_order(scope, kind, id); },
        [&](const std::string& number) { return documents::order_id_by_number(scope, kind, number); });
    if (!order) return order.refusal();
    auto view = with_company(scope, *order, saved_layout(scope, kind));
    // Customer documents keep their party under "store" and others under "supplier"; bizInfo is
    // set only when that entry is an object.
    const char* party = kind.customer ? "store" : "supplier";
    if (view && order->contains(party) && (*order)[party].is_object()) (*view)["bizInfo"] = (*order)[party];
    return view;
}

Result<json> settle_view(const Scope& scope, std::string_view kind, const json& request) {
    const auto record = find_document(
        text_field(request, "ordersId"), [&](const std::string& id) { return settlement::read_record(scope, kind, id); },
        [&](const std::string& number) { return settlement::record_id_by_number(scope, kind, number); });
    if (!record) return record.refusal();
    auto view = with_company(scope, *record, json::object());
    // A settlement with biz_type 0 has no party, so no bizInfo is added; settlements also print
    // with an empty themeSet.
    if (view && record->value("biz_type", 0) != 0) (*view)["bizInfo"] = party_snapshot(scope, *record);
    return view;
}

}  // namespace cloud::printing
