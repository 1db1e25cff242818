#pragma once
// What settlement records keep in use: the subjects daily vouchers name and
// the parties receipts, payments and charge-offs name.
#include "cloud/masterdata/usage.hpp"

namespace cloud::settlement {

void register_usage(masterdata::Usage& usage);

}  // namespace cloud::settlement
