#pragma once
// A trading document as the documents area keeps it: figures as whole
// numbers (money in tenths of a fen, quantities in thousandths), the lines
// in order, and the free-form parts as JSON.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/db/connection.hpp"
#include "cloud/money/fixed.hpp"

namespace cloud::documents {

struct TradingLine {
    std::string line_id;
    std::string goods_id;  // empty on a free-text line
    std::string goods_sku_id;
    std::string goods_unit;
    std::int64_t unit_scale = 1000;  // thousandths of the base unit
    money::Quantity goods_cnt;       // of `goods_unit`
    money::Amount goods_price;
    money::Amount total_money;
    money::Quantity stock_cnt;  // of `goods_unit`, signed as goods_cnt
    std::int64_t trace_type = 0;
    nlohmann::json data = nlohmann::json::object();  // the rest of the line
    // What the line cost (sales kinds record it at save), as `data` answers it.
    money::Amount cost_price;  // per line unit
    money::Amount cost_amount;
};

struct Settlement {
    std::int64_t settle_money = 0;
    std::int64_t discount_money = 0;
    std::int64_t chargeoff_money = 0;
    std::int64_t state = 0;
    nlohmann::json orders_ids = nlohmann::json::array();
};

struct TradingOrder {
    std::string id;
    std::string kind;
    std::string orders_no;
    std::int64_t orders_date = 0;
    std::int64_t state = 0;
    std::int64_t prior_state = 0;
    bool voided = false;
    std::string party_id;
    nlohmann::json party = nlohmann::json::object();
    std::string party_search;  // name and initials, searched by the lists
    std::string create_uid;
    std::string create_uname;
    std::string create_mid;
    std::string create_mname;
    std::string approved_name;
    std::int64_t goods_total_count = 0;
    std::int64_t goods_original_money = 0;
    std::int64_t goods_discount_money = 0;
    std::int64_t goods_total_money = 0;
    std::int64_t orders_extend_fee = 0;
    std::int64_t orders_discount_money = 0;
    std::int64_t orders_total_money = 0;
    Settlement settlement;
    nlohmann::json stock_orders_ids = nlohmann::json::array();
    nlohmann::json refund_orders_ids = nlohmann::json::array();
    bool has_trace = false;
    std::string remark;
    std::string create_remark;
    std::int64_t deliver_type = 0;
    std::int64_t deliver_date = 0;
    std::string prepare_id;
    std::int64_t reason_type = 0;
    std::string reason_content;
    nlohmann::json extra = nlohmann::json::object();
    std::int64_t create_time = 0;
    std::int64_t update_time = 0;
    std::vector<TradingLine> lines;

    std::int64_t onsettle_money() const { return settlement.settle_money + settlement.discount_money + settlement.chargeoff_money; }
    std::int64_t unsettle_money() const { return orders_total_money - onsettle_money(); }
};

// The document `id` of `company_id`, voided or not.
std::optional<TradingOrder> load_order(db::Connection& db, std::string_view company_id, std::string_view id);
// The headers of the documents `ids` of `company_id`, in that order, without lines.
std::vector<TradingOrder> load_headers(db::Connection& db, std::string_view company_id, const std::vector<std::string>& ids);
// The line's quantity in the base unit.
money::Quantity base_count(const TradingLine& line);
// Inserts the document, or replaces the stored header and lines.
void write_order(db::Connection& db, std::string_view company_id, const TradingOrder& order, bool exists);
// Only the header's state, settlement and link fields.
void write_state(db::Connection& db, std::string_view company_id, const TradingOrder& order);

// The wire record: money in fen, quantities in units, `_id`, lines with
// `line_id` and `stock_cnt`; without purchase and cost figures when
// `hide_costs`.
nlohmann::json order_json(const TradingOrder& order, bool with_lines, bool hide_costs);

// The line fields that carry purchase or cost figures.
bool is_cost_field(std::string_view name);

}  // namespace cloud::documents
