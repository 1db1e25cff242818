#pragma once
// Goods, customers and suppliers stay while a live trading document names
// them: deleting one would leave documents pointing at nothing.
#include "cloud/masterdata/usage.hpp"

namespace cloud::documents {

void register_usage(masterdata::Usage& usage);

}  // namespace cloud::documents
