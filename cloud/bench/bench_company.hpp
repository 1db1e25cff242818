#pragma once
// What the in-process load programs share: an SMS sender that sends
// nothing, and a company of its own with a signed-in creator.
#include <cstdint>
#include <string>

#include "cloud/company/companies.hpp"
#include "cloud/db/store.hpp"
#include "cloud/identity/accounts.hpp"
#include "cloud/identity/session_tokens.hpp"
#include "cloud/identity/sms.hpp"

namespace cloud::bench {

class NoSms : public identity::SmsSender {
public:
    void send(const std::string&, const std::string&, const std::string&) override {}
};

struct Session {
    std::string token;
    std::string company_id;
};

inline Session open_company(db::Store& store, const std::string& username, const std::string& company_name, std::int64_t now) {
    Session session;
    store.transaction([&](db::Connection& db) {
        const auto user = identity::create_account(db, {.username = username, .password_hash = "x", .nickname = username}, now);
        session.company_id = company::create_company(db, {company_name, username, user, username}, now);
        session.token = identity::issue_session_token(db, user, now).token;
        return true;
    });
    return session;
}

}  // namespace cloud::bench
