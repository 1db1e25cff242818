#pragma once
// A settlement record as the settlement area keeps it: receipts, payments,
// charge-offs and daily vouchers (with the cloud's own balance and transfer
// records), money in tenths of a fen, items in order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/db/connection.hpp"

namespace cloud::settlement {

struct SettleItem {
    std::string orders_id;
    std::string orders_type;
    std::string orders_no;
    std::int64_t orders_date = 0;
    std::int64_t orders_goods_cnt = 0;
    std::int64_t orders_total_money = 0;
    std::int64_t unsettle_money = 0;  // open when chosen
    std::int64_t settle_money = 0;    // settled now, discount share included
    std::int64_t discount_money = 0;  // this item's share of the discount
    std::int64_t chargeoff_money = 0;
    std::int64_t settle_state = 0;
    std::string side;  // on a charge-off: "refund" or "orders"
    std::int64_t applied_time = 0;
    std::string remark;
};

struct SettleRecord {
    std::string id;
    std::string kind;
    std::string orders_no;
    std::int64_t orders_date = 0;
    int settle_type = 0;
    std::int64_t state = 0;
    bool voided = false;
    bool preset = false;
    std::string source_id;
    int biz_type = 0;
    std::string biz_id;
    std::string biz_name;
    std::string account_id;
    std::string account_name;
    std::int64_t account_in = 0;
    std::int64_t account_out = 0;
    std::int64_t actual_money = 0;
    std::int64_t discount_money = 0;
    std::int64_t chargeoff_money = 0;
    bool chargeoff_end = false;
    std::string subject_id;
    std::string subject_name;
    nlohmann::json subject_list = nlohmann::json::array();
    std::string remark;
    nlohmann::json vouchers = nlohmann::json::array();
    std::string create_uid;
    std::string create_mid;
    std::string create_uname;
    std::string approved_name;
    std::int64_t create_time = 0;
    std::int64_t update_time = 0;
    std::vector<SettleItem> items;
};

std::optional<SettleRecord> load_record(db::Connection& db, std::string_view company_id, std::string_view id);
// Inserts the record with its items.
void insert_record(db::Connection& db, std::string_view company_id, const SettleRecord& record);
// The header's state, advance and void fields, and items added since `stored_items`.
void write_record_state(db::Connection& db, std::string_view company_id, const SettleRecord& record, std::size_t stored_items);

// The wire record: money in fen, `_id`, `orders_list`.
nlohmann::json record_json(const SettleRecord& record, bool with_items);

}  // namespace cloud::settlement
