#pragma once
// Which kind of company data each company table holds, for the data reset:
// the reset of a kind clears the rows its tables hold for it. Every table
// with a company_id column is registered here, with a kind or as kept, as
// the area that adds it adds its migration.
#include <string_view>
#include <vector>

namespace cloud::company {

// The kinds a reset can be asked for ("clears"), in screen order.
const std::vector<std::string_view>& reset_kinds();

// The screen's label of a kind ("清除销售"), for refusals naming kinds.
std::string_view reset_label(std::string_view kind);

// Registered instead of a kind: the reset never clears the table.
inline constexpr std::string_view kept = "kept";

struct ResetTable {
    std::string_view table;
    std::string_view kind;  // one of reset_kinds(), or `kept`
    // For a table split between kinds: the SQL condition of the rows this
    // kind holds; empty for every row of the company.
    std::string_view rows{};
};

const std::vector<ResetTable>& reset_tables();

// Rows of `kind` that refer to rows of `target`: while such rows exist,
// `target` is cleared only together with `kind`, so what stays never
// refers to what goes.
struct ResetReference {
    std::string_view kind;
    std::string_view target;
    // Empty: the rows of every table registered with `kind`; else the rows
    // of this table (registered with `kind`) that match `rows`.
    std::string_view table{};
    std::string_view rows{};
};

const std::vector<ResetReference>& reset_references();

// Figures of a table that outlive a reset but are made of a kind's rows:
// clearing the kind sets them with `set` (SQL written here, never input).
struct ResetUpdate {
    std::string_view table;
    std::string_view kind;
    std::string_view set;
};

const std::vector<ResetUpdate>& reset_updates();

}  // namespace cloud::company
