#pragma once
// A delivery document as the delivery area keeps it: weight and volume in
// thousandths, the fee in fen (it is sent in yuan), the contact blocks,
// lines, images and waybills as JSON.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/db/connection.hpp"

namespace cloud::deliver {

struct DeliverOrder {
    std::string id;
    std::string orders_no;
    std::int64_t orders_date = 0;
    std::int64_t state = 0;
    std::string rec_id;
    nlohmann::json rec_man = nlohmann::json::object();
    std::string send_id;
    nlohmann::json send_man = nlohmann::json::object();
    std::string rel_type;
    std::string rel_id;
    std::string rel_no;
    std::string goods_name;
    std::string goods_tyname;
    nlohmann::json orders_goods = nlohmann::json::array();
    std::int64_t weight_milli = 500;
    std::int64_t volume_milli = 0;
    std::string remark;
    nlohmann::json imgs = nlohmann::json::array();
    std::string express_code;
    std::string express_name;
    std::string express_no;
    std::int64_t express_state = 0;
    nlohmann::json express_rets = nlohmann::json::array();
    // The waybill request sent to the platform and not yet recorded (null
    // when none); kept off the wire record.
    nlohmann::json waybill_attempt = nullptr;
    std::int64_t fee_cents = 0;
    std::int64_t fee_paytype = 0;
    std::string create_uid;
    std::string create_uname;
    std::string approved_name;
    std::int64_t create_time = 0;
    std::int64_t update_time = 0;
};

std::optional<DeliverOrder> load_deliver(db::Connection& db, std::string_view company_id, std::string_view id);
// Inserts the document when `id` is new, else replaces the stored one.
void write_deliver(db::Connection& db, std::string_view company_id, const DeliverOrder& order, bool exists);
// The ids of the company's documents made from the source document `rel_id`, oldest first.
std::vector<std::string> deliver_ids_of(db::Connection& db, std::string_view company_id, std::string_view rel_id);

// The wire record.
nlohmann::json deliver_json(const DeliverOrder& order);

}  // namespace cloud::deliver
