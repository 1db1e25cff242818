// Customers ("store/index/...") and suppliers ("supplierv2/index/...").
// Lists and reads serve every member (the pickers read them); which
// customers a member sees and changes is decided in parties/.
#include "cloud/actions/areas.hpp"
#include "cloud/catalogue/permission_codes.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/masterdata/records.hpp"
#include "cloud/parties/customer_export.hpp"
#include "cloud/parties/customer_import.hpp"
#include "cloud/parties/party_links.hpp"
#include "cloud/parties/party_list.hpp"
#include "cloud/parties/party_records.hpp"

namespace cloud::actions {
namespace {

namespace codes = catalogue::codes;
using nlohmann::json;
using parties::Kind;

// Unlike the record-type handlers, these take a parties::Kind, so one set serves both customers
// and suppliers. The reply is whatever list_parties returns for the caller's scope.
Handler list_handler(Kind kind) {
    return [kind](Context& context) { return ok(parties::list_parties(context.scope(), kind, context.data)); };
}

// The id field differs by route: customer routes read "storeId", and supplier get reads "id".
Handler get_handler(Kind kind, std::string id_field) {
    return [kind, id_field = std::move(id_field)](Context& context) {
        return answer(parties::get_party(context.scope(), kind, text_field(context.data, id_field)));
    };
}

// A refusal from save_party becomes a failure. Otherwise the saved value is answered as ok.
Handler save_handler(Kind kind, std::string id_field) {
    return [kind, id_field = std::move(id_field)](Context& context) {
        const auto saved =
            parties::save_party(context.scope(), kind, text_field(context.data, id_field), object_field(context.data, "data"));
        return saved ? ok(*saved) : failure(saved.refusal());
    };
}

// The field named by id_field is parsed as an id list, with null json when it is absent. The usage
// service is passed on so that delete_parties can consult it.
Handler delete_handler(Kind kind, std::string id_field) {
    return [kind, id_field = std::move(id_field)](Context& context) {
        const auto ids = masterdata::id_list(context.data.value(id_field, json()));
        return answer(parties::delete_parties(context.scope(), kind, ids, context.services.usage));
    };
}

// The customer ids come from "storeIds" and the tag ids from "tagIds". Each list falls back to
// null json when absent.
json set_store_tags(Context& context) {
    return answer(parties::set_customer_tags(context.scope(), masterdata::id_list(context.data.value("storeIds", json())),
                                             masterdata::id_list(context.data.value("tagIds", json()))));
}

// Same shape as set_store_tags, but the group ids are read from "cateIds" and passed to
// set_customer_groups.
json set_store_cates(Context& context) {
    return answer(parties::set_customer_groups(context.scope(), masterdata::id_list(context.data.value("storeIds", json())),
                                               masterdata::id_list(context.data.value("cateIds", json()))));
}

// On success the number of imported customers is answered under "count". The "data" value is
// passed on as it stands, or as null when absent.
json import_store(Context& context) {
    const auto imported = parties::import_customers(context.scope(), context.data.value("data", json()));
    if (!imported) return failure(imported.refusal());
    return ok({{"count", *imported}});
}

// The destination is built from the storage root and address, the company id and the current time.
// export_customers receives the whole request.
json export_store(Context& context) {
    const auto& storage = context.services.storage;
    const exporting::Destination destination{storage.root, storage.address(), context.company_id(), context.now_ms};
    return answer(parties::export_customers(context.scope(), context.data, destination));
}

}  // namespace

// Customer routes use the "store/index/" prefix and supplier routes use "supplierv2/index/".
// Supplier get reads "id", while supplier save and delete read "supplierId".
void add_party_actions(Registry& registry) {
    registry.add({"store/index/listStore", Access::member, "", list_handler(Kind::customer), Effect::reads});
    registry.add({"store/index/getStore", Access::member, "", get_handler(Kind::customer, "storeId"), Effect::reads});
    registry.add({"store/index/saveStore", Access::member, codes::customer_edit, save_handler(Kind::customer, "storeId")});
    registry.add({"store/index/deleteStore", Access::member, codes::customer_delete, delete_handler(Kind::customer, "storeId")});
    registry.add({"store/index/setStoreTags", Access::member, codes::customer_edit, set_store_tags});
    registry.add({"store/index/setStoreCates", Access::member, codes::customer_edit, set_store_cates});
    registry.add({"store/index/exportStore", Access::member, codes::customer_export, export_store, Effect::reads});
    registry.add({"store/index/importStore", Access::member, codes::customer_import, import_store});
    registry.add({"supplierv2/index/listSupplier", Access::member, "", list_handler(Kind::supplier), Effect::reads});
    registry.add({"supplierv2/index/getSupplier", Access::member, "", get_handler(Kind::supplier, "id"), Effect::reads});
    registry.add({"supplierv2/index/saveSupplier", Access::member, codes::supplier_create, save_handler(Kind::supplier, "supplierId")});
    registry.add({"supplierv2/index/deleteSupplier", Access::member, codes::supplier_delete, delete_handler(Kind::supplier, "supplierId")});
}

}  // namespace cloud::actions
