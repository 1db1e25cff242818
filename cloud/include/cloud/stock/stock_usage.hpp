#pragma once
// Warehouses and goods that live stock documents, stock records,
// transfers or counts name cannot be deleted.
#include "cloud/masterdata/usage.hpp"

namespace cloud::stock {

void register_usage(masterdata::Usage& usage);

}  // namespace cloud::stock
