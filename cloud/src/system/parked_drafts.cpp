/*
 * Keeps parked drafts of trading documents per company and document kind. Every entry point first
 * checks the kind against numbering::bill_types. park_draft updates a draft in place when its id
 * matches a draft of this company and kind, and otherwise inserts one with a fresh id; either way
 * it returns the draft's id. list_drafts runs the shared list query filtered to the kind.
 * remove_drafts deletes one draft or every draft of the kind.
 */
#include "cloud/system/parked_drafts.hpp"

#include <algorithm>

#include "cloud/crypto/random.hpp"
#include "cloud/list/run.hpp"
#include "cloud/numbering/bill_numbers.hpp"

namespace cloud::system {
namespace {

constexpr std::size_t max_remark_bytes = 600;

// Lists expose id as _id, decode data as JSON and put the newest first. rowid breaks ties between
// drafts parked in the same millisecond.
const list::Entity drafts_entity{
    .table = "parked_drafts",
    .columns = "id AS _id, data, remark, create_date",
    .json_columns = {"data"},
    .default_order = "create_date DESC, rowid DESC",
};

// Only a document kind names drafts: an empty or unknown kind would
// otherwise reach every draft of the company.
Outcome check_kind(std::string_view orders_type) {
    const auto& kinds = numbering::bill_types();
    const bool known = std::any_of(kinds.begin(), kinds.end(), [&](const auto& kind) { return kind.key == orders_type; });
    if (!known) return Refusal{"INVALID_PARAM", "单据类型不正确"};
    return done();
}

}  // namespace

Result<std::string> park_draft(const Scope& scope, std::string_view orders_type, std::string_view draft_id, const nlohmann::json& data,
                               std::string_view remark) {
    if (const auto kind = check_kind(orders_type); !kind) return kind.refusal();
    if (!data.is_object()) return Refusal{"INVALID_PARAM", "挂单数据格式不正确"};
    const std::string text = data.dump();
    if (text.size() > max_draft_bytes) return Refusal{"INVALID_PARAM", "挂单数据过大"};
    // The remark is capped in bytes, not characters.
    if (remark.size() > max_remark_bytes) return Refusal{"INVALID_PARAM", "挂单备注过长"};
    if (!draft_id.empty()) {
        // Parking again also resets create_uid and create_date to the caller and now, so the draft
        // moves to the top of the list.
        scope.db.run(
            "UPDATE parked_drafts SET data = ?, remark = ?, create_uid = ?, create_date = ? "
            "WHERE id = ? AND company_id = ? AND orders_type = ?",
            text, remark, scope.user_id, scope.now_ms, draft_id, scope.company_id, orders_type);
        // changes() counts the rows this UPDATE touched. Zero means the id is gone or belongs to
        // another company or kind, and the code falls through to an insert.
        if (scope.db.changes() > 0) return std::string{draft_id};
    }
    // No id, or one naming no draft of ours (cleared meanwhile): a new draft.
    std::string id = crypto::new_id();
    scope.db.run(
        "INSERT INTO parked_drafts (id, company_id, orders_type, data, remark, create_uid, create_date) VALUES (?, ?, ?, ?, ?, ?, ?)", id,
        scope.company_id, orders_type, text, remark, scope.user_id, scope.now_ms);
    return id;
}

Result<nlohmann::json> list_drafts(const Scope& scope, std::string_view orders_type, const nlohmann::json& request) {
    if (const auto kind = check_kind(orders_type); !kind) return kind.refusal();
    list::Query query{drafts_entity, scope.company_id, request};
    query.where("orders_type = ?", {std::string{orders_type}});
    return list::answer(list::run(scope.db, query), query);
}

Outcome remove_drafts(const Scope& scope, std::string_view orders_type, std::string_view draft_id) {
    if (const auto kind = check_kind(orders_type); !kind) return kind;
    // An empty id clears every draft of this kind for the company.
    if (draft_id.empty()) {
        scope.db.run("DELETE FROM parked_drafts WHERE company_id = ? AND orders_type = ?", scope.company_id, orders_type);
    } else {
        scope.db.run("DELETE FROM parked_drafts WHERE id = ? AND company_id = ? AND orders_type = ?", draft_id, scope.company_id,
                     orders_type);
    }
    return done();
}

}  // namespace cloud::system
