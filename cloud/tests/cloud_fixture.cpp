/*
 * Gives each test its own local cloud in a fresh temporary folder. The cloud has a SQLite store
 * and services that read the fixture's `now` and send texts through the recording sender. The
 * destructor closes the store before deleting the folder. act and call_object shape requests as
 * the client sends them, tagged with the fixed test device. The other helpers write rows directly
 * in store transactions stamped with `now`.
 */
#include "cloud_fixture.hpp"

#include "cloud/company/companies.hpp"
#include "cloud/crypto/digest.hpp"
#include "cloud/crypto/password.hpp"
#include "cloud/crypto/random.hpp"
#include "cloud/identity/accounts.hpp"
#include "cloud/identity/session_tokens.hpp"

namespace cloud::testing {

// Members initialise in header order: data_dir, store, now, sms, services, registry. So the folder
// exists before the comma expression forms the database path, and services can bind to store and
// sms. The clock lambda reads this->now, so a test that changes now moves the services' time.
CloudFixture::CloudFixture()
    : data_dir(std::filesystem::temp_directory_path() / ("cloud-test-" + crypto::random_hex(6))),
      store(std::make_unique<db::Store>((std::filesystem::create_directories(data_dir), data_dir / "cloud.sqlite3").string())),
      services(std::make_unique<Services>(Services{*store, [this] { return now; }, sms, ""})),
      registry(actions::all_actions()) {
    actions::add_area_rules(*services);
    // Uploaded files go under data_dir/"files", and the second part always returns the same base
    // address.
    services->storage = {data_dir / "files", [] { return std::string{"https://127.0.0.1:8791"}; }};
}

CloudFixture::~CloudFixture() {
    // The store is released first so the database file is closed before remove_all deletes the
    // folder.
    store.reset();
    std::filesystem::remove_all(data_dir);
}

nlohmann::json CloudFixture::act(const std::string& action, const nlohmann::json& data, const std::string& token,
                                 const std::string& company_id) {
    // companyId is always sent, as an empty string when none is given; the token is added only
    // when non-empty.
    nlohmann::json args{{"action", action}, {"data", data}, {"companyId", company_id}, {"clientInfo", {{"deviceId", device}}}};
    if (!token.empty()) args["uniIdToken"] = token;
    return actions::dispatch(registry, *services, args);
}

nlohmann::json CloudFixture::call_object(const std::string& name, const std::string& method, const nlohmann::json& params,
                                         const std::string& token) {
    // Any name other than "uni-id-co" gets the captcha object.
    const auto object = name == "uni-id-co" ? functions::identity_object(*services) : functions::captcha_object(*services);
    nlohmann::json args{{"method", method}, {"params", {params}}, {"clientInfo", {{"deviceId", device}}}};
    if (!token.empty()) args["uniIdToken"] = token;
    return object(args);
}

SignedInUser CloudFixture::make_user(const std::string& username, const std::string& password, const std::string& mobile) {
    SignedInUser user;
    store->transaction([&](db::Connection& db) {
        // Account, company and session token are created in one transaction at `now`. The user
        // becomes creator of a company named after them, and the mobile counts as confirmed only
        // when one is given.
        user.user_id = identity::create_account(db,
                                                {.username = username,
                                                 .mobile = mobile,
                                                 .password_hash = crypto::hash_password(password),
                                                 .nickname = username,
                                                 .mobile_confirmed = !mobile.empty(),
                                                 .password_confirmed = true},
                                                now);
        user.company_id = company::create_company(db, {username + " 的企业", username, user.user_id, username}, now);
        user.token = identity::issue_session_token(db, user.user_id, now).token;
        return true;
    });
    return user;
}

void CloudFixture::add_member(const SignedInUser& user, const std::string& company_id, const std::string& role,
                              const nlohmann::json& permissions, const nlohmann::json& role_ids) {
    store->transaction([&](db::Connection& db) {
        // Writes the member row directly, with role ids and permission codes stored as JSON text.
        return db.run(
            "INSERT INTO members(id, company_id, user_id, name, role, role_ids, permissions, create_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            crypto::new_id(), company_id, user.user_id, "member", role, role_ids.dump(), permissions.dump(), now);
    });
}

void CloudFixture::set_captcha(const std::string& scene, const std::string& answer) {
    store->transaction([&](db::Connection& db) {
        // Only the SHA-256 hex of the answer is stored, expiring 60'000 after `now` in the clock's
        // units.
        return db.run("INSERT OR REPLACE INTO captchas(device_id, scene, answer_hash, expires_at) VALUES (?, ?, ?, ?)", device, scene,
                      crypto::sha256_hex(answer), now + 60'000);
    });
}

std::int64_t CloudFixture::count(const std::string& sql) {
    // Returns the first column of the first row, or -1 when the query yields no row or the
    // transaction returns no value.
    return store
        ->transaction([&](db::Connection& db) {
            auto row = db.query(sql);
            return row.next() ? row.integer(0) : -1;
        })
        .value_or(-1);
}

}  // namespace cloud::testing
