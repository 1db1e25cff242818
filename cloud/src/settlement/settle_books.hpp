#pragma once
// Booking a record's items on the documents they settle, and taking them
// back: the one place settlement calls the documents' settlement writer.
#include <cstdint>

#include "cloud/documents/listeners.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/settlement/settle_record.hpp"

namespace cloud::settlement {

// Books `item` for `record` and stores the document's settle state on it.
Outcome book_item(const Scope& scope, const documents::Listeners& listeners, const SettleRecord& record, SettleItem& item);
// An approved record has moved its account; an unapproved one not yet.
bool books_account(const SettleRecord& record);
// Takes back every item and the account movement if it was made.
Outcome unbook_record(const Scope& scope, const documents::Listeners& listeners, const SettleRecord& record);

}  // namespace cloud::settlement
