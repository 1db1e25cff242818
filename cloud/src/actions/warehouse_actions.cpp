// Warehouses and their lock: a locked warehouse (state 2) takes no stock
// movement until it is unlocked.
#include "cloud/actions/areas.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/masterdata/handlers.hpp"

namespace cloud::actions {
namespace {

using masterdata::Entry;
using masterdata::RecordType;
using nlohmann::json;

constexpr std::int64_t locked_state = 2;

const RecordType warehouses{
    .entity = {.table = "warehouses",
               .columns = "id AS _id, name, code, remark, state, is_default, create_time",
               .keyword_columns = {"name", "code"},
               .state_column = "state",
               .sort_columns = {{"name", "name"}, {"create_time", "create_time"}},
               .default_order = "is_default DESC, create_time ASC"},
    .fields = {masterdata::name_field("仓库名称", "请输入仓库名称", 20),
               {.name = "code", .column = "code", .label = "仓库编码", .max_length = 20}, masterdata::state_field(),
               masterdata::remark_field(200)},
    .noun = "仓库",
};

std::int64_t stored_state(Context& context, std::string_view id) {
    auto row = context.db.query("SELECT state FROM warehouses WHERE id = ? AND company_id = ?", id, context.company_id());
    return row.next() ? row.integer(0) : -1;
}

// The editor's switch knows only 1 and 0: saving a locked warehouse keeps
// it locked, so an edit during a count cannot let stock move.
json save_warehouse(Context& context) {
    const auto id = text_field(context.data, "id");
    auto data = object_field(context.data, "data");
    if (!id.empty() && stored_state(context, id) == locked_state) data.erase("state");
    return masterdata::save_record(context, warehouses, id, data);
}

std::string refuse_default_or_locked(Context& context, std::string_view id) {
    auto row = context.db.query("SELECT is_default, state FROM warehouses WHERE id = ? AND company_id = ?", id, context.company_id());
    if (!row.next()) return {};
    if (row.integer(0) != 0) return "默认仓库不能删除";
    if (row.integer(1) == locked_state) return "仓库已锁定，不能删除";
    return {};
}

json update_lock(Context& context) {
    const auto id = text_field(context.data, "id");
    const auto locked = context.data.find("locked");
    if (locked == context.data.end() || !locked->is_boolean()) return failure("INVALID_PARAM", "参数错误");
    if (stored_state(context, id) < 0) return failure("NOT_FOUND", "仓库不存在");
    context.db.run("UPDATE warehouses SET state = ? WHERE id = ? AND company_id = ?", locked->get<bool>() ? locked_state : 1, id,
                   context.company_id());
    return ok();
}

}  // namespace

void add_warehouse_actions(Registry& registry) {
    registry.add({"stock/warehouse/list", Access::member, "", masterdata::list_handler(warehouses)});
    registry.add({"stock/warehouse/save", Access::member, "stock-warehouse-create", save_warehouse});
    registry.add({"stock/warehouse/delete", Access::member, "stock-warehouse-delete",
                  masterdata::delete_handler(warehouses, "id", {refuse_default_or_locked, masterdata::refuse_while_used(Entry::warehouse)})});
    registry.add({"stock/warehouse/updateLock", Access::member, "stock-invetak-create", update_lock});
}

}  // namespace cloud::actions
