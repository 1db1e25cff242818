#pragma once
// A company whose sales are worked out by hand, in Shanghai time:
//
// goods   可乐 (瓶, 箱 of 12; cost 1.00 a bottle; category 饮料, brand 可口)
//         薯片 (包; cost 2.00; category 零食, no brand)
//         散糖 (斤; cost 0.50; neither)
// S1  28 Feb 23:59:59.999  customer 华联超市  by the owner, no salesman
//     2 箱 可乐 at 28.00, 3 包 薯片 at 5.00, a gift of 1 瓶 可乐; fee 2.00,
//     discount 3.00: goods 71.00, total 70.00, 28 base units, cost 31.00
// S2   1 Mar 00:00          customer 便利店    by the owner, salesman the clerk
//     4 包 薯片 at 5.00, 10 斤 散糖 at 1.00: 30.00, 14 units, cost 13.00
// S3   1 Mar 10:00          华联超市   by the clerk: 5 瓶 可乐 at 2.50: 12.50, cost 5.00
// R1   1 Mar 12:00          return from 华联超市 by the owner: 1 箱 可乐 at 28.00, cost 12.00
// S4   1 Mar 14:00          便利店    by an administrator since removed, no salesman:
//     4 斤 散糖 at 1.00: 4.00, cost 2.00
// a draft and a voided order of 华联超市; a second company's approved sale;
// on 1 Mar a receipt of 5.00, a payment of 3.00 and a voided receipt.
#include <string>

#include <nlohmann/json.hpp>

#include "time_zone.hpp"
#include "trading_fixture.hpp"

namespace cloud::testing {

class SalesReportFixture : public TradingFixture {
protected:
    static constexpr std::int64_t feb28_start = 1772208000000;
    static constexpr std::int64_t feb28_last_ms = 1772294399999;
    static constexpr std::int64_t mar1_start = 1772294400000;
    static constexpr std::int64_t mar1_last_ms = 1772380799999;
    static constexpr std::int64_t mar31_last_ms = 1774972799999;
    static constexpr std::int64_t apr1_start = 1774972800000;

    SalesReportFixture();

    // The two days, as the report screens send them.
    nlohmann::json period(std::int64_t start = feb28_start, std::int64_t end = mar1_last_ms) const {
        return {{"startDay", start}, {"endDay", end}, {"version", 2}};
    }
    // The answer's data of `action` for `user`, expecting success.
    nlohmann::json report(const SignedInUser& user, const std::string& action, const nlohmann::json& data);

    template <typename... Values>
    std::string text(const std::string& sql, const Values&... values) {
        return store
            ->transaction([&](db::Connection& db) {
                auto row = db.query(sql, values...);
                return row.next() ? row.text(0) : std::string{};
            })
            .value_or(std::string{});
    }
    template <typename... Values>
    void execute(const std::string& sql, const Values&... values) {
        store->transaction([&](db::Connection& db) { return db.run(sql, values...) > 0; });
    }

    const TimeZone shanghai{"Asia/Shanghai"};

    SignedInUser clerk;
    std::string clerk_member;
    std::string owner_member;
    std::string other_customer;
    std::string crisps_id;
    std::string sugar_id;
    std::string drinks_id;
    std::string brand_id;
};

}  // namespace cloud::testing
