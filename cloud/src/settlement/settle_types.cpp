/*
 * Looks up a settlement type by its number in a fixed table of thirteen entries, answering null
 * for any number the table lacks, and gives the sign of a document type: 1 for "sales" and
 * "purchase", −1 for any other.
 */
#include "cloud/settlement/settle_types.hpp"

#include <algorithm>
#include <array>

namespace cloud::settlement {

const SettleType* find_settle_type(int value) {
    static constexpr std::array<SettleType, 13> types{{
        {10, "receipt", 1, "sales", false, 1},
        {30, "receipt", 1, "sales", true, 1},
        {21, "receipt", 2, "purchase-refund", false, 1},
        {20, "payment", 2, "purchase", false, -1},
        {40, "payment", 2, "purchase", true, -1},
        {11, "payment", 1, "sales-refund", false, -1},
        {101, "chargeoff", 1, "sales", false, 0},
        {201, "chargeoff", 2, "purchase", false, 0},
        {50, "dailyIncpay", 0, "", false, -1},
        {51, "dailyIncpay", 0, "", false, 1},
        {60, "dailyIncpay", 0, "", false, 1},
        {70, "dailyIncpay", 0, "", false, 1},
        {71, "dailyIncpay", 0, "", false, -1},
    }};
    const auto found = std::find_if(types.begin(), types.end(), [&](const SettleType& type) { return type.value == value; });
    // The pointer is into a function-local static array, so it stays valid for the life of the
    // program.
    return found == types.end() ? nullptr : &*found;
}

// Any other text, such as "sales-refund", "purchase-refund" or an empty type, gets −1.
int document_sign(std::string_view orders_type) { return orders_type == "sales" || orders_type == "purchase" ? 1 : -1; }

}  // namespace cloud::settlement
