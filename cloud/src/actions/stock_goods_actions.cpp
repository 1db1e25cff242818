// The stock query: stock per goods, variant and warehouse, the flow, the
// export, and the corrections and clears.
#include "cloud/actions/areas.hpp"
#include "cloud/catalogue/permission_codes.hpp"
#include "cloud/goods/goods_reads.hpp"
#include "cloud/stock/stock_corrections.hpp"
#include "cloud/stock/stock_export.hpp"
#include "cloud/stock/stock_query.hpp"

namespace cloud::actions {
namespace {

namespace codes = catalogue::codes;
using nlohmann::json;

using Read = json (*)(const Scope&, const json&);

// Wraps a plain read of scope and data, so each listing below becomes a handler whose result
// always goes out through ok.
Handler read_with(Read read) {
    return [read](Context& context) { return ok(read(context.scope(), context.data)); };
}

json export_goods(Context& context) {
    const auto& storage = context.services.storage;
    // Gives the export the storage root and address, together with the caller's company and the
    // current time.
    const exporting::Destination destination{storage.root, storage.address(), context.company_id(), context.now_ms};
    // Unlike the reads, the export's result goes through answer, so a refusal comes back as a
    // failure.
    return answer(stock::export_goods_stock(context.scope(), context.data, destination));
}

}  // namespace

// Every read shares the stock query code. The export, the clear and the two corrections each need
// their own code.
void add_stock_goods_actions(Registry& registry) {
    registry.add({"stock/goods/listGoods", Access::member, codes::stock_query, read_with(stock::list_goods_stock), Effect::reads});
    registry.add({"stock/goods/listGoodsSkus", Access::member, codes::stock_query, read_with(stock::list_sku_stock), Effect::reads});
    registry.add({"stock/goods/getGoodsStockData", Access::member, codes::stock_query, read_with(stock::warehouse_stock), Effect::reads});
    registry.add({"stock/goods/getGoodsSkuStockData", Access::member, codes::stock_query, read_with(stock::variant_stock), Effect::reads});
    registry.add({"stock/goods/listGoodsStream", Access::member, codes::stock_query, read_with(stock::list_goods_flow), Effect::reads});
    // getGoodsDetail does not use read_with, because goods::get_goods also takes the goods
    // services and can be refused.
    registry.add({"stock/goods/getGoodsDetail", Access::member, codes::stock_query,
                  [](Context& context) { return answer(goods::get_goods(context.scope(), context.services.goods, context.data)); },
                  Effect::reads});
    // The export is registered as a read even though it produces a file.
    registry.add({"stock/goods/exportGoods", Access::member, codes::stock_goods_export, export_goods, Effect::reads});
    // Clearing stock and the two corrections are the only writes here, and their refusals go
    // through answer.
    registry.add({"stock/goods/deleteGoods", Access::member, codes::stock_goods_delete,
                  [](Context& context) { return answer(stock::clear_goods_stock(context.scope(), context.data)); }});
    registry.add({"stock/goods/updateGoodsStock", Access::member, codes::stock_edit_count,
                  [](Context& context) { return answer(stock::update_goods_stock(context.scope(), context.data)); }});
    registry.add({"stock/goods/updateGoodsCostPrice", Access::member, codes::stock_edit_cost,
                  [](Context& context) { return answer(stock::update_goods_cost_price(context.scope(), context.data)); }});
}

}  // namespace cloud::actions
