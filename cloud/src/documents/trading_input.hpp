#pragma once
// The form step of a trading document save: the request read once into
// typed figures and texts before any rule of the documents area runs. Each
// malformed figure is refused with its field named; blank lines are left
// out; the figures the client computed are kept to be checked against the
// cloud's own.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/documents/kinds.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/money/fixed.hpp"

namespace cloud::documents {

struct LineInput {
    std::size_t row = 0;  // 1-based among the lines kept, as refusals name it
    std::string line_id;
    std::string goods_id;  // empty on a free-text line
    std::string goods_sku_id;
    std::string goods_unit;
    money::Quantity goods_cnt;
    money::Amount goods_price;
    money::Amount total_money;  // as sent
    money::Amount total_ori_money;
    // The line as sent: the amount's expression may read any of its fields.
    nlohmann::json sent = nlohmann::json::object();
    // What is stored of it: its other fields, without client keys, cost
    // figures and the fields the cloud keeps.
    nlohmann::json data = nlohmann::json::object();
};

// Header figures the client computed.
struct SentTotals {
    std::optional<money::Quantity> goods_total_count;
    std::optional<money::Amount> goods_original_money;
    std::optional<money::Amount> goods_discount_money;
    std::optional<money::Amount> goods_total_money;
    std::optional<money::Amount> orders_total_money;
};

struct TradingInput {
    std::string party_id;
    nlohmann::json party = nlohmann::json::object();  // the party's fields as the editor sent them
    std::vector<LineInput> lines;
    money::Amount extend_fee;
    money::Amount discount;
    SentTotals sent;
    std::string salesman_id;  // empty: none chosen
    std::string orders_no;    // empty: the next number
    std::optional<std::int64_t> orders_date;
    std::string remark;
    std::string create_remark;
    std::int64_t deliver_type = 0;
    std::optional<std::int64_t> deliver_date;
    std::string prepare_id;
    nlohmann::json extend_fees = nlohmann::json::array();
    std::int64_t reason_type = 0;
    std::string reason_content;
};

Result<TradingInput> read_trading_input(const Kind& kind, const nlohmann::json& data, std::int64_t now_ms);

}  // namespace cloud::documents
