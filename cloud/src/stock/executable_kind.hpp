#pragma once
// What transfers and counts share: a header with a number, a date, a remark,
// the maker and one or two warehouses; states 0 made → 1 approved → 2
// executed (the stock documents written) → 9 completed; the owner rule and
// the warehouse rights; and lines of goods in base units. Each kind adds
// its own fields, its save and its execution.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/list/entity.hpp"
#include "cloud/money/fixed.hpp"
#include "cloud/stock/stock_sources.hpp"
#include "stock_lines.hpp"

namespace cloud::stock {

// A header as kept, with what the rules read.
struct StoredExecutable {
    std::string id;
    std::string orders_no;
    std::int64_t state = 0;
    std::string create_uid;
    std::string create_mid;
    std::vector<std::string> warehouse_ids;  // in the kind's column order
    std::vector<std::string> stock_orders_ids;
};

// The header fields every save reads and checks.
struct ExecutableHeader {
    std::string id;         // kept on an edit, new otherwise
    std::string orders_no;  // kept on an edit, from the numbering otherwise
    std::int64_t orders_date = 0;
    std::string remark;
    bool created = false;
};

// A goods line as a save reads it: the goods resolved in its base unit.
struct GoodsLine {
    ResolvedLine resolved;
    std::string goods_sku_id;
    money::Quantity stock_cnt;  // the book quantity the screen showed
    money::Quantity quantity;   // transfer: goods_cnt; count: actual_cnt
    money::Amount goods_price;
    nlohmann::json sent;  // the line as sent, for the figures a kind checks
    std::string remark;
};

// A warehouse a save names: exists, not disabled, held by the caller.
struct NamedWarehouse {
    std::string id;
    std::string name;
    std::int64_t state = 1;
};

struct ExecutableKind {
    std::string_view key;          // its stock documents' source, its bill type
    std::string_view code_prefix;  // "stock-transfer": "-query", "-create", "-approve", "-delete"
    std::string_view table;
    std::string_view lines_table;
    std::vector<std::string_view> warehouse_columns;  // "<x>_id" beside "<x>_name"
    list::Entity entity;                              // the list, its header columns as the client reads them
    std::vector<std::string_view> money_columns;      // figures of header and lines in tenths of a fen
    std::vector<std::string_view> quantity_columns;   // and in thousandths of a unit
    std::string_view line_columns;                    // select list of a line
    Result<std::string> (*save)(const Scope& scope, const ExecutableKind& kind, std::string_view id, const nlohmann::json& data);
    // Writes the stock documents of an approved header; answers their ids.
    Result<std::vector<std::string>> (*execute)(const Scope& scope, const Sources& sources, const StoredExecutable& stored);
};

const ExecutableKind& transfer_kind();
const ExecutableKind& count_kind();

std::string code_of(const ExecutableKind& kind, std::string_view step);

// The checks every save shares: an edit only of a header in state 0 the
// caller may see; the date, the remark and a number for a new header.
Result<ExecutableHeader> begin_save(const Scope& scope, const ExecutableKind& kind, std::string_view id, const nlohmann::json& data);
Result<NamedWarehouse> named_warehouse(const Scope& scope, const nlohmann::json& data, std::string_view field, std::string_view label);

// Inserts a new header's shared columns and its `warehouses` (in the
// kind's column order), or updates an edited one's and drops its lines.
void write_header(const Scope& scope, const ExecutableKind& kind, const ExecutableHeader& header,
                  const std::vector<NamedWarehouse>& warehouses);

// The lines of `data`, at least one, each goods once per variant when
// `once_per_goods`; traced goods refused.
Result<std::vector<GoodsLine>> read_goods_lines(const Scope& scope, const nlohmann::json& data, std::string_view quantity_field,
                                                bool once_per_goods);

// The stock documents' condition for those a transfer or count wrote that
// the caller may read through it, on the stock documents' "b".
std::optional<SourceCondition> written_readable(const Scope& scope);

}  // namespace cloud::stock
