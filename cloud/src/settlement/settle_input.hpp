#pragma once
// A settlement record as a request sends it, read once and checked for
// form before any rule runs: types, amounts in tenths of a fen, texts
// within their caps, the date within its bounds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/settlement/settle_types.hpp"

namespace cloud::settlement {

struct ItemInput {
    std::string orders_id;
    std::string orders_type;
    std::int64_t settle_money = 0;
    std::string remark;
};

struct DetailInput {
    std::string name;
    std::string code;
    std::int64_t amount = 0;
    std::string remark;
};

struct SettleInput {
    const SettleType* type = nullptr;
    int biz_type = 0;
    std::string biz_id;
    std::string account_id;
    std::int64_t actual_money = 0;
    std::int64_t discount_money = 0;
    std::optional<std::int64_t> orders_date;
    std::string orders_no;
    std::string remark;
    nlohmann::json vouchers = nlohmann::json::array();
    std::vector<ItemInput> items;
    // Daily vouchers.
    std::string subject_id;
    std::vector<DetailInput> details;
};

// `kind`'s record from `data`; refused naming the field.
Result<SettleInput> read_settle_input(std::string_view kind, const nlohmann::json& data, std::int64_t now_ms);

}  // namespace cloud::settlement
