#pragma once
// A company with a customer, a supplier and goods sold by the bottle and by
// the box of 12, and builders of the trading documents the entry screens send.
#include <string>

#include <nlohmann/json.hpp>

#include "cloud_fixture.hpp"

namespace cloud::testing {

class TradingFixture : public CloudFixture {
protected:
    TradingFixture();

    nlohmann::json as_owner(const std::string& action, const nlohmann::json& data) {
        return act(action, data, owner.token, owner.company_id);
    }
    nlohmann::json as(const SignedInUser& user, const std::string& action, const nlohmann::json& data) {
        return act(action, data, user.token, owner.company_id);
    }

    // A line of `cnt` in `unit` at `price` fen; the amount is cnt × price
    // unless given.
    nlohmann::json line(double cnt, double price, const std::string& unit = "瓶") const;
    nlohmann::json line(double cnt, double price, double total, const std::string& unit = "瓶") const;
    // A document of `kind` ("sales", "purchase", ...) for the company's party with `lines`.
    nlohmann::json document(const std::string& kind, const nlohmann::json& lines) const;

    // Saves through the kind's saveOrders; the answer.
    nlohmann::json save(const SignedInUser& user, const std::string& kind, const nlohmann::json& data, const std::string& id = {});
    // Saves as the owner and expects success; the new id.
    std::string saved(const std::string& kind, const nlohmann::json& data);
    std::string path(const std::string& kind, const std::string& action) const;

    SignedInUser owner;
    std::string customer_id;
    std::string supplier_id;
    std::string goods_id;
};

inline bool succeeded(const nlohmann::json& answer) { return answer.value("code", nlohmann::json(-1)) == 0; }
// The id a successful save answers; a failed one fails the test.
std::string new_id(const nlohmann::json& answer);

}  // namespace cloud::testing
