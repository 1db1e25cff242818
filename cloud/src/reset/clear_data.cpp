/*
 * Deletes a company's data by kind, but only once the choice is complete. The chosen kinds must be
 * a nonempty list of known kinds. Any other kind whose existing rows refer to a chosen kind,
 * directly or through kinds pulled in, must be chosen as well; otherwise the caller is told which
 * kinds to add. Only then are each chosen kind's tables emptied for the company and its column
 * updates applied, and a failed database state is answered as a refusal.
 */
#include "cloud/reset/clear_data.hpp"

#include <algorithm>
#include <set>
#include <string>

namespace cloud::reset {
namespace {

using company::ResetReference;
using company::ResetTable;
using Kinds = std::set<std::string, std::less<>>;

Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }

std::optional<Kinds> chosen_kinds(const nlohmann::json& clears) {
    // A non-array, an empty list, or any entry that is unknown or not a string refuses the whole
    // choice. Duplicates collapse in the set.
    if (!clears.is_array() || clears.empty()) return std::nullopt;
    Kinds kinds;
    const auto& known = company::reset_kinds();
    for (const auto& kind : clears) {
        if (!kind.is_string() || std::find(known.begin(), known.end(), kind.get<std::string>()) == known.end()) return std::nullopt;
        kinds.insert(kind.get<std::string>());
    }
    return kinds;
}

// Row conditions are SQL fragments: each is bracketed and ANDed on, and an empty one adds nothing.
std::string condition(std::string_view rows) { return rows.empty() ? std::string{} : " AND (" + std::string{rows} + ")"; }

bool has_rows(const Scope& scope, const ResetTable& table, std::string_view rows) {
    return scope.db
        .query("SELECT 1 FROM " + std::string{table.table} + " WHERE company_id = ?" + condition(table.rows) + condition(rows) + " LIMIT 1",
               scope.company_id)
        .next();
}

// True while rows of the reference's kind refer to its target.
bool referred(const Scope& scope, const std::vector<ResetTable>& tables, const ResetReference& reference) {
    return std::any_of(tables.begin(), tables.end(), [&](const ResetTable& table) {
        if (table.kind != reference.kind) return false;
        // An empty reference table matches every table of the reference's kind.
        if (!reference.table.empty() && table.table != reference.table) return false;
        return has_rows(scope, table, reference.rows);
    });
}

// Every kind the chosen ones need beside them, also through the kinds they
// bring in, in screen order.
std::vector<std::string_view> missing_kinds(const Scope& scope, const std::vector<ResetTable>& tables, const Kinds& chosen) {
    Kinds needed = chosen;
    // Full passes repeat until one adds nothing, so chains close. Example: A is chosen, B rows
    // refer to A and C rows refer to B, so both B and C become needed.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& reference : company::reset_references()) {
            // A reference is skipped when its target isn't needed or its kind already is.
            if (!needed.contains(reference.target) || needed.contains(reference.kind)) continue;
            if (referred(scope, tables, reference)) grew = needed.emplace(reference.kind).second;
        }
    }
    std::vector<std::string_view> missing;
    for (const auto kind : company::reset_kinds()) {
        // Missing kinds are reported in reset_kinds order, not in the order found, and chosen
        // kinds are never reported.
        if (needed.contains(kind) && !chosen.contains(kind)) missing.push_back(kind);
    }
    return missing;
}

// Members keep the creator (by its rows' condition) and the caller.
void clear_table(const Scope& scope, const ResetTable& table) {
    std::string sql = "DELETE FROM " + std::string{table.table} + " WHERE company_id = ?" + condition(table.rows);
    if (table.table == "members") {
        // The caller's own member row is kept. Without a membership, the id compared against is an
        // empty string.
        scope.db.run(sql + " AND id <> ?", scope.company_id, scope.membership ? scope.membership->member_id : std::string{});
    } else {
        scope.db.run(sql, scope.company_id);
    }
}

}  // namespace

Outcome clear_data(const Scope& scope, const nlohmann::json& clears, const std::vector<ResetTable>& tables) {
    const auto chosen = chosen_kinds(clears);
    if (!chosen) return invalid("请勾选要清除的数据项");
    // Nothing is deleted or updated while any needed kind is missing.
    if (const auto missing = missing_kinds(scope, tables, *chosen); !missing.empty()) {
        std::string labels;
        // Missing labels are joined with "、" between them.
        for (const auto kind : missing) labels += (labels.empty() ? "" : "、") + std::string{company::reset_label(kind)};
        return invalid("请同时勾选" + labels);
    }
    for (const auto& table : tables) {
        if (chosen->contains(table.kind)) clear_table(scope, table);
    }
    // Column updates run after every delete, and only for chosen kinds.
    for (const auto& update : company::reset_updates()) {
        if (chosen->contains(update.kind)) {
            scope.db.run("UPDATE " + std::string{update.table} + " SET " + std::string{update.set} + " WHERE company_id = ?",
                         scope.company_id);
        }
    }
    // The database state is checked once, after all statements, and the answer's text is the same
    // whichever statement failed.
    if (!scope.db.ok()) return Refusal{"SYSTEM_ERROR", "数据清除失败，未清除任何数据"};
    return done();
}

}  // namespace cloud::reset
