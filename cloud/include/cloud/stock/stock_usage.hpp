#pragma once
// Warehouses and goods that live stock documents or stock records name
// cannot be deleted.
#include "cloud/masterdata/usage.hpp"

namespace cloud::stock {

void register_usage(masterdata::Usage& usage);

}  // namespace cloud::stock
