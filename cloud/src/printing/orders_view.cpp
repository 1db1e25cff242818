#include "cloud/printing/orders_view.hpp"

#include "cloud/company/profile.hpp"
#include "cloud/documents/trading_reads.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/system/named_data.hpp"

namespace cloud::printing {

using nlohmann::json;

namespace {

// Preview forms ask for numbers; screens send ids. An id is tried first.
Result<json> find_order(const Scope& scope, const documents::Kind& kind, const std::string& key) {
    auto order = documents::get_order(scope, kind, key);
    if (order || key.empty()) return order;
    const std::string id = documents::order_id_by_number(scope, kind, key);
    return id.empty() ? order : documents::get_order(scope, kind, id);
}

json saved_layout(const Scope& scope, const documents::Kind& kind) {
    const auto layout = system::read_named(scope, system::NamedKind::layouts, kind.layout);
    if (!layout || !layout->is_object() || !layout->contains("data")) return json::object();
    return (*layout)["data"];
}

}  // namespace

Result<json> orders_view(const Scope& scope, const documents::Kind& kind, const json& request) {
    auto order = find_order(scope, kind, text_field(request, "ordersId"));
    if (!order) return order.refusal();
    const auto company = company::read_profile(scope);
    if (!company) return company.refusal();
    const char* party = kind.customer ? "store" : "supplier";
    json view{{"company", *company}, {"orders", *order}, {"themeSet", saved_layout(scope, kind)}};
    if (order->contains(party) && (*order)[party].is_object()) view["bizInfo"] = (*order)[party];
    return view;
}

}  // namespace cloud::printing
