// Stock warnings: thresholds, negative stock, expiring batches.
#include "cloud/actions/areas.hpp"
#include "cloud/catalogue/permission_codes.hpp"
#include "cloud/stock/stock_warnings.hpp"
#include "cloud/stock/trace_reads.hpp"

namespace cloud::actions {

// All three actions share the stock warning code, so anyone who can see warnings can also change
// the thresholds.
void add_stock_warning_actions(Registry& registry) {
    namespace codes = catalogue::codes;
    registry.add({"stock/warning/listGoodsWarn", Access::member, codes::stock_warning,
                  [](Context& context) { return ok(stock::list_goods_warnings(context.scope(), context.data)); }, Effect::reads});
    registry.add({"stock/warning/listBatchWarn", Access::member, codes::stock_warning,
                  [](Context& context) { return ok(stock::list_expiring_batches(context.scope(), context.data)); }, Effect::reads});
    // This is the only write here. Its result goes through answer so a refusal is returned as a
    // failure, while the two lists are always ok.
    registry.add({"stock/warning/updateGoodsWarn", Access::member, codes::stock_warning,
                  [](Context& context) { return answer(stock::update_goods_warning(context.scope(), context.data)); }});
}

}  // namespace cloud::actions
