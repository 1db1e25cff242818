#pragma once
// What the in-process loads share: an SMS sender that sends nothing, a
// company of its own with a signed-in creator, and a caller of its actions
// as the client library sends them, and the line each timing prints.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/actions/dispatch.hpp"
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

// Runs `action` as the session's company; a failure is printed, and its
// answer's `data` returned either way.
inline nlohmann::json call(const actions::Registry& registry, Services& services, const Session& session, const std::string& action,
                           const nlohmann::json& data) {
    const nlohmann::json args{{"action", action},
                              {"data", data},
                              {"companyId", session.company_id},
                              {"uniIdToken", session.token},
                              {"clientInfo", {{"deviceId", "bench"}}}};
    const auto answer = actions::dispatch(registry, services, args);
    if (answer.value("code", nlohmann::json(-1)) != 0) std::fprintf(stderr, "%s failed: %s\n", action.c_str(), answer.dump().c_str());
    return answer.value("data", nlohmann::json{});
}

// The `p` quantile of `latencies`, nearest rank below.
inline double quantile(std::vector<double> latencies, double p) {
    std::sort(latencies.begin(), latencies.end());
    return latencies[static_cast<std::size_t>(p * (latencies.size() - 1))];
}

// The median and p95 of `latencies` (milliseconds) under `name`.
inline void report(const char* name, const std::vector<double>& latencies) {
    std::printf("%-40s median %7.2f ms  p95 %7.2f ms\n", name, quantile(latencies, 0.5), quantile(latencies, 0.95));
}

// Times `call(round)` for each of `rounds` rounds and reports it under `name`.
template <typename Call>
void measure(const char* name, int rounds, Call call) {
    std::vector<double> latencies;
    for (int round = 0; round < rounds; ++round) {
        const auto begin = std::chrono::steady_clock::now();
        call(round);
        latencies.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    report(name, std::move(latencies));
}

}  // namespace cloud::bench
