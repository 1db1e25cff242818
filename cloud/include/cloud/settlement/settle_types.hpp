#pragma once
// The settle types of receipts, payments, charge-offs and daily vouchers:
// which record kind carries each, which party it names, which trading
// documents its items settle and which way it moves its fund account.
#include <string_view>

namespace cloud::settlement {

struct SettleType {
    int value;                     // 10 "销售收款", 30 "预收款", ...
    std::string_view kind;         // the record kind and bill type: "receipt"
    int party;                     // 1 customer, 2 supplier, 0 none or any
    std::string_view orders_type;  // the kind of the documents it settles; empty for none
    bool advance = false;          // money received or paid ahead, applied later
    int account_sign = 0;          // +1 money in, −1 out, 0 no account
};

const SettleType* find_settle_type(int value);

// +1 for orders, −1 for returns: how a document's open amount counts in a
// party's arrears.
int document_sign(std::string_view orders_type);

}  // namespace cloud::settlement
