#pragma once
// Batches and serial numbers of traced lines, and their records.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::stock {

struct TracedLine {
    std::string orders_id{};
    std::string orders_no{};
    int stk_type = 0;
    std::int64_t orders_date = 0;
    std::string warehouse_id{};
    std::string goods_id{};
    std::string variant_id{};
    std::string supplier_name{};
    bool incoming = true;
    std::int64_t unit_scale = 1000;  // thousandths of the base unit
    bool base_unit = true;
    std::int64_t base_count = 0;  // |line quantity| in thousandths of the base unit
};

// Incoming entries create a batch or add to the same `bn` here; outgoing
// ones take from the usable batch `bn_id` here. The entries, in base units,
// must add up to the line.
Outcome book_batches(const Scope& scope, const TracedLine& line, const nlohmann::json& bnlist);

// As many distinct serials as the line's whole base quantity: incoming ones
// not in stock anywhere, outgoing ones in stock here.
Outcome book_serials(const Scope& scope, const TracedLine& line, const nlohmann::json& snlist);

// Reverses the batch and serial movements of a document, writing reversal
// records; refused when one of them moved since.
Outcome unbook_traces(const Scope& scope, std::string_view orders_id, std::int64_t orders_date);

}  // namespace cloud::stock
