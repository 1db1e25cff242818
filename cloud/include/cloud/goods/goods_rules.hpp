#pragma once
// The rules of a goods record that need no database: reading the editor's
// record, and the checks and normalisations every saved goods goes through.
#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/goods/goods_record.hpp"

namespace cloud::goods {

inline constexpr std::size_t max_entries_per_unit = 100;

// The record as the editor sends it (fen); refused when a field has the
// wrong kind or a figure cannot be read. Fields the cloud keeps itself
// (cost price, stock warnings, creator, times) are not read.
Result<Goods> read_goods(const nlohmann::json& data);

// Checks the record and brings it to its stored form: units with the base
// first, properties, entries in unit order with names rebuilt from their
// values, default units among the units.
Outcome normalise(Goods& goods);

}  // namespace cloud::goods
