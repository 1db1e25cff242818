#pragma once
// A sales order's read answers the delivery documents made from it.
#include "cloud/documents/record_readers.hpp"

namespace cloud::deliver {

void register_readers(documents::RecordReaders& readers);

}  // namespace cloud::deliver
