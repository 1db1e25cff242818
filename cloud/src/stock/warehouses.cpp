/*
 * Keeps warehouse master records and their lock. A locked warehouse (state 2) keeps its state
 * through saves and cannot be deleted, and neither can the default warehouse. Locking stashes the
 * current state in unlocked_state, and unlocking puts it back.
 */
#include "cloud/stock/warehouses.hpp"

#include "cloud/masterdata/records.hpp"

namespace cloud::stock {
namespace {

// The state value that marks a warehouse as locked.
constexpr std::int64_t locked_state = 2;

// Lists put the default warehouse first, then the rest from oldest to newest.
const masterdata::RecordType warehouses{
    .entity = {.table = "warehouses",
               .columns = "id AS _id, name, code, remark, state, is_default, create_time",
               .keyword_columns = {"name", "code"},
               .state_column = "state",
               .sort_columns = {{"name", "name"}, {"create_time", "create_time"}},
               .default_order = "is_default DESC, create_time ASC"},
    .fields = {masterdata::name_field("仓库名称", "请输入仓库名称", 20),
               {.name = "code", .column = "code", .label = "仓库编码", .max_length = 20},
               masterdata::state_field(),
               masterdata::remark_field(200)},
    .noun = "仓库",
};

std::int64_t stored_state(const Scope& scope, std::string_view id) {
    auto row = scope.db.query("SELECT state FROM warehouses WHERE id = ? AND company_id = ?", id, scope.company_id);
    // -1 means no warehouse with this id in the scope's company; set_warehouse_lock reads any
    // negative value as not found.
    return row.next() ? row.integer(0) : -1;
}

}  // namespace

const masterdata::RecordType& warehouse_record() { return warehouses; }

Result<nlohmann::json> save_warehouse(const Scope& scope, std::string_view id, nlohmann::json data) {
    // A new warehouse (empty id) keeps whatever state was sent. For a locked one the sent state is
    // dropped, so a save cannot unlock it.
    if (!id.empty() && stored_state(scope, id) == locked_state) data.erase("state");
    return masterdata::save_record(scope, warehouses, id, data);
}

// Returns the refusal message, or an empty string when there is nothing to object to, including
// when no such warehouse exists.
std::string refuse_default_or_locked(const Scope& scope, std::string_view id) {
    auto row = scope.db.query("SELECT is_default, state FROM warehouses WHERE id = ? AND company_id = ?", id, scope.company_id);
    if (!row.next()) return {};
    if (row.integer(0) != 0) return "默认仓库不能删除";
    if (row.integer(1) == locked_state) return "仓库已锁定，不能删除";
    return {};
}

Outcome set_warehouse_lock(const Scope& scope, std::string_view id, bool locked) {
    const std::int64_t state = stored_state(scope, id);
    if (state < 0) return Refusal{"NOT_FOUND", "仓库不存在"};
    // Locking twice keeps the state before the first lock, which unlocking
    // restores: a disabled warehouse stays disabled.
    if (locked && state != locked_state) {
        scope.db.run("UPDATE warehouses SET unlocked_state = state, state = ? WHERE id = ? AND company_id = ?", locked_state, id,
                     scope.company_id);
    }
    if (!locked && state == locked_state) {
        // With no stashed state, unlocking falls back to state 1; the stash is cleared so a later
        // lock stores afresh.
        scope.db.run("UPDATE warehouses SET state = COALESCE(unlocked_state, 1), unlocked_state = NULL WHERE id = ? AND company_id = ?", id,
                     scope.company_id);
    }
    return done();
}

}  // namespace cloud::stock
