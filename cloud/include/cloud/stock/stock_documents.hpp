#pragma once
// Stock documents: every change of stock goes through one of them. A save
// books its effect at once (stock records, cost, flow, batches, serials,
// the source's stocked counts); a void returns it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/money/fixed.hpp"
#include "cloud/stock/stock_sources.hpp"

namespace cloud::stock {

// One line as the engine books it; the quantity is in the line's unit and
// signed only on a source's reverse lines.
struct StockLine {
    std::string goods_id{};
    std::string goods_sku_id{};
    std::string goods_unit{};
    money::Quantity goods_cnt{};
    money::Amount goods_price{};  // per line unit
    std::string src_line_id{};
    std::string remark{};
    nlohmann::json snlist = nlohmann::json::array();
    nlohmann::json bnlist = nlohmann::json::array();
    // What an incoming line of a transfer books: exactly the amount its
    // outgoing line took, so the move keeps the value. Never read from a
    // request.
    std::optional<std::int64_t> amount{};
};

struct StockDocument {
    int stk_type = 0;
    std::string warehouse_id{};
    std::int64_t orders_date = 0;
    std::string orders_no{};  // empty: numbered by the rule
    std::string remark{};
    std::string rel_orders_type{};  // a key of Sources, a writer's key, or empty
    std::string rel_orders_id{};
    std::string rel_orders_no{};  // a writer's number; a trading source's is read from it
    // `transfer_writer` or `count_writer` when those write it, naming
    // themselves as the source: only they may void it, and only a count's
    // pass its locked warehouse.
    std::string written_by{};
    std::vector<StockLine> lines{};
};

// Saves and books `document` in the caller's transaction; answers its id.
// Checks the warehouse (exists, neither locked, but by a count, nor
// disabled, held by the caller through "all-wh" or "wh-" + id), the lines, the traces, the stock
// rule and the source; lines from a source take its lines' prices. The
// caller checks its own action's permission.
Result<std::string> save_stock_document(const Scope& scope, const Sources& sources, StockDocument document);

// A trading document's stock step: one document of `kind` from its
// remaining goods lines, each naming its source line.
Result<std::string> save_from_source(const Scope& scope, const Sources& sources, int stk_type, std::string_view source_kind,
                                     std::string_view source_id, std::string_view warehouse_id, std::vector<StockLine> lines);

// The transfer or count voiding a document it wrote.
struct Writer {
    std::string_view key{};  // `transfer_writer` or `count_writer`
    std::string_view id{};
};

// Voids the document, returning every effect it booked; refused when its
// warehouse is locked (but to the count that wrote it) or not held by the
// caller, a batch or serial of it moved since, its source is completed,
// or a transfer or count wrote it and `writer` is not that one. Callers
// check who may void.
Outcome void_stock_document(const Scope& scope, const Sources& sources, std::string_view stock_id, const Writer& writer = {});

}  // namespace cloud::stock
