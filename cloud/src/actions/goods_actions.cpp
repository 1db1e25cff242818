// Goods: the list, the editor's record, the pickers' reads, delete and import.
#include "cloud/actions/areas.hpp"
#include "cloud/catalogue/permission_codes.hpp"
#include "cloud/goods/goods_export.hpp"
#include "cloud/goods/goods_import.hpp"
#include "cloud/goods/goods_reads.hpp"
#include "cloud/goods/goods_save.hpp"
#include "cloud/goods/goods_usage.hpp"
#include "cloud/json_fields.hpp"

namespace cloud::actions {
namespace {

namespace codes = catalogue::codes;
using nlohmann::json;

// Every goods read and write gets the goods service from the services.
json list_goods(Context& context) { return ok(goods::list_goods(context.scope(), context.services.goods, context.data)); }

json get_goods(Context& context) { return answer(goods::get_goods(context.scope(), context.services.goods, context.data)); }

json get_goods_by_code(Context& context) { return ok(goods::goods_by_code(context.scope(), context.services.goods, context.data)); }

// Opening stock rows (`stock_datas`) are accepted and left to the stock documents.
json save_goods(Context& context) {
    // The editor sends the goods id beside the record in "data".
    auto saved =
        goods::save_goods(context.scope(), context.services.goods, text_field(context.data, "goodsId"), object_field(context.data, "data"));
    if (!saved) return failure(saved.refusal());
    return ok(*saved);
}

json delete_goods(Context& context) {
    // Delete gets the usage service instead of the goods service.
    return answer(goods::delete_goods_record(context.scope(), context.services.usage, text_field(context.data, "goodsId")));
}

json import_goods(Context& context) {
    // Rows are taken from "data" only when the request is an object; otherwise import_goods gets
    // JSON null.
    const auto rows = context.data.is_object() ? context.data.value("data", json()) : json();
    return answer(goods::import_goods(context.scope(), context.services.goods, rows));
}

json export_goods(Context& context) {
    const auto& storage = context.services.storage;
    // The destination is built the same way as in the finance exports: storage root, storage
    // address, company and request time.
    const exporting::Destination destination{storage.root, storage.address(), context.company_id(), context.now_ms};
    return answer(goods::export_goods(context.scope(), context.services.goods, context.data, destination));
}

}  // namespace

// The three reads need only membership. Each write needs its own goods code, and export runs in a
// read transaction.
void add_goods_actions(Registry& registry) {
    registry.add({"goods/index/listGoods", Access::member, "", list_goods, Effect::reads});
    registry.add({"goods/index/getGoods", Access::member, "", get_goods, Effect::reads});
    registry.add({"goods/index/getGoodsByCode", Access::member, "", get_goods_by_code, Effect::reads});
    registry.add({"goods/index/saveGoods", Access::member, codes::goods_edit, save_goods});
    registry.add({"goods/index/deleteGoods", Access::member, codes::goods_delete, delete_goods});
    registry.add({"goods/index/exportGoods", Access::member, codes::goods_export, export_goods, Effect::reads});
    registry.add({"goods/index/importGoods", Access::member, codes::goods_import, import_goods});
}

}  // namespace cloud::actions
