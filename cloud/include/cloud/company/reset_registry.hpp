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

}  // namespace cloud::company
