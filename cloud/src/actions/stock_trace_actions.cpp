// Reads of the batch and serial ledgers.
#include "cloud/actions/areas.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/stock/trace_reads.hpp"

namespace cloud::actions {

// Each ledger action passes an empty permission list, so it adds no codes beyond membership. All
// six actions are registered as reads.
void add_stock_trace_actions(Registry& registry) {
    registry.add({"stock/trace/listBatch",
                  Access::member,
                  {},
                  [](Context& context) { return ok(stock::list_batches(context.scope(), context.data)); },
                  Effect::reads});
    // The detail reads take only the id and go through answer, so a refusal from batch_detail or
    // serial_detail comes back as a failure.
    registry.add({"stock/trace/getBatchDetail",
                  Access::member,
                  {},
                  [](Context& context) { return answer(stock::batch_detail(context.scope(), text_field(context.data, "id"))); },
                  Effect::reads});
    // The lists and queries pass the whole data and always answer through ok.
    registry.add({"stock/trace/queryBatch",
                  Access::member,
                  {},
                  [](Context& context) { return ok(stock::query_batch(context.scope(), context.data)); },
                  Effect::reads});
    registry.add({"stock/trace/listSerialNo",
                  Access::member,
                  {},
                  [](Context& context) { return ok(stock::list_serials(context.scope(), context.data)); },
                  Effect::reads});
    registry.add({"stock/trace/getSerialDetail",
                  Access::member,
                  {},
                  [](Context& context) { return answer(stock::serial_detail(context.scope(), text_field(context.data, "id"))); },
                  Effect::reads});
    registry.add({"stock/trace/querySerialNo",
                  Access::member,
                  {},
                  [](Context& context) { return ok(stock::query_serial(context.scope(), context.data)); },
                  Effect::reads});
}

}  // namespace cloud::actions
