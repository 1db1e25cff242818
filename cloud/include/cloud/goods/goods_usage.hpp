#pragma once
// What goods keep in use: the categories, brands and units they carry and
// their default suppliers; and deleting a goods while no area still uses it.
#include <string_view>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/masterdata/usage.hpp"

namespace cloud::goods {

void register_usage(masterdata::Usage& usage);

// Refused while a check registered for the entry `goods` refuses.
Outcome delete_goods_record(const Scope& scope, const masterdata::Usage& usage, std::string_view goods_id);

}  // namespace cloud::goods
