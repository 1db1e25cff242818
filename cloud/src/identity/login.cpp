/*
 * Signs users in with a login name, mobile or email and a password, guarded by failure counters
 * per account and per client address. A first transaction finds the account, and once a counter
 * reaches its threshold it demands and uses up a captcha. It also counts the attempt as a failure
 * in advance. The wait and the slow password check then run outside any transaction. A second
 * transaction takes the counts back on success, applies the company's sign-in refusal and issues a
 * session token.
 */
#include "cloud/identity/login.hpp"

#include <algorithm>
#include <chrono>

#include "cloud/company/membership.hpp"
#include "cloud/crypto/password.hpp"
#include "cloud/identity/accounts.hpp"
#include "cloud/identity/captcha.hpp"
#include "cloud/identity/session_tokens.hpp"
#include "cloud/json_fields.hpp"

namespace cloud::identity {
namespace {

// account_key and address_key name the two failure counters; delay is the wait before the password
// is checked.
struct Attempt {
    std::string account_key;
    std::string address_key;
    std::optional<AccountRow> account;
    std::optional<Refusal> refusal;
    std::chrono::milliseconds delay{0};
    // A refusal keeps what it wrote: a used-up captcha stays used.
    bool committed() const { return true; }
};

struct Identifier {
    AccountField field;
    std::string value;
};

// The first non-empty of username, mobile and email is used, in that order, even when more than
// one is sent.
std::optional<Identifier> identifier_of(const nlohmann::json& params) {
    for (const auto& [key, field] : {std::pair{"username", AccountField::username}, std::pair{"mobile", AccountField::mobile},
                                     std::pair{"email", AccountField::email}}) {
        std::string value = text_field(params, key);
        if (!value.empty()) return Identifier{field, std::move(value)};
    }
    return std::nullopt;
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

int recent_failures(db::Connection& db, const std::string& key, std::int64_t now_ms) {
    // A counter whose last failure is older than failure_memory_ms counts as zero.
    auto row = db.query("SELECT failures FROM login_failures WHERE account_key = ? AND last_time > ?", key, now_ms - failure_memory_ms);
    return row.next() ? static_cast<int>(row.integer(0)) : 0;
}

int record_failure(db::Connection& db, const std::string& key, std::int64_t now_ms) {
    // A stale count restarts from one, and stale rows of every key are purged before the new count
    // is written.
    const int failures = recent_failures(db, key, now_ms) + 1;
    db.run("DELETE FROM login_failures WHERE last_time <= ?", now_ms - failure_memory_ms);
    db.run("INSERT OR REPLACE INTO login_failures(account_key, failures, last_time) VALUES (?, ?, ?)", key, failures, now_ms);
    return failures;
}

void forget_failure(db::Connection& db, const std::string& key) {
    // The count never goes below zero, and a key without a row stays without one.
    db.run("UPDATE login_failures SET failures = failures - 1 WHERE account_key = ? AND failures > 0", key);
}

// Past the captcha threshold each further failure doubles the wait.
std::chrono::milliseconds delay_after(int failures, int threshold) {
    if (failures <= threshold) return std::chrono::milliseconds{0};
    // For example, with a threshold of 5, failure 6 waits first_delay and failure 8 waits four
    // times that, capped at longest_delay; the exponent is capped at 16 so the shift stays in
    // range.
    return std::min<std::chrono::milliseconds>(first_delay * (1 << std::min(failures - threshold - 1, 16)), longest_delay);
}

// Finds the account, settles the captcha and counts the attempt as a failure
// in one transaction, before the slow password check: concurrent attempts
// cannot all pass the threshold. A success takes the count back.
Attempt prepare(db::Connection& db, const Identifier& id, const std::string& captcha, const std::string& device_id,
                const std::string& client_address, std::int64_t now_ms) {
    Attempt attempt;
    attempt.account = find_account(db, id.field, id.value);
    // Unknown names share one counter per lower-cased text, so changing letter case does not reset
    // it.
    attempt.account_key = attempt.account ? "user:" + attempt.account->id : "account:" + lowered(id.value);
    attempt.address_key = "address:" + client_address;
    const bool captcha_due = recent_failures(db, attempt.account_key, now_ms) >= failures_before_captcha ||
                             recent_failures(db, attempt.address_key, now_ms) >= address_failures_before_captcha;
    // Captcha refusals return before any failure is recorded, so they add nothing to either
    // counter.
    if (captcha_due && captcha.empty()) {
        attempt.refusal = Refusal{"uni-id-captcha-required", "请输入验证码"};
        return attempt;
    }
    if (captcha_due && !consume_captcha(db, device_id, "login-by-pwd", captcha, now_ms)) {
        attempt.refusal = Refusal{"uni-captcha-verify-fail", "验证码错误"};
        return attempt;
    }
    const int account_failures = record_failure(db, attempt.account_key, now_ms);
    const int address_failures = record_failure(db, attempt.address_key, now_ms);
    // The longer of the two waits applies.
    attempt.delay =
        std::max(delay_after(account_failures, failures_before_captcha), delay_after(address_failures, address_failures_before_captcha));
    return attempt;
}

}  // namespace

Result<SignedIn> login(Services& services, const nlohmann::json& params, const std::string& device_id, const std::string& client_address) {
    const Refusal system_error{"SYSTEM_ERROR", "系统异常，请稍后重试"};
    const auto id = identifier_of(params);
    const std::string password = text_field(params, "password");
    if (!id || password.empty()) return Refusal{"uni-id-invalid-username", "账号或密码不能为空"};
    const std::int64_t now = services.clock();
    const auto attempt = services.store.transaction(
        [&](db::Connection& db) { return prepare(db, *id, text_field(params, "captcha"), device_id, client_address, now); });
    if (!attempt) return system_error;
    if (attempt->refusal) return *attempt->refusal;
    // The wait comes before the account is known to exist, so unknown accounts wait as long as
    // wrong passwords.
    services.pause(attempt->delay);
    if (!attempt->account) return Refusal{"uni-id-account-not-exists", "账号不存在"};
    if (!crypto::verify_password(attempt->account->password_hash, password))
        return Refusal{"uni-id-password-error", "密码错误, 请重新输入"};
    auto answer = services.store.transaction([&](db::Connection& db) -> Result<SignedIn> {
        // Success removes the account counter entirely but takes only this attempt back from the
        // address counter.
        db.run("DELETE FROM login_failures WHERE account_key = ?", attempt->account_key);
        forget_failure(db, attempt->address_key);
        // The right password of a member kept out is no failure, but gets no session.
        if (auto refusal = company::sign_in_refusal(db, attempt->account->id)) return Refusal{"uni-id-account-banned", *refusal};
        return SignedIn{attempt->account->id, attempt->account->password_confirmed, issue_session_token(db, attempt->account->id, now)};
    });
    if (!answer) return system_error;
    return std::move(*answer);
}

}  // namespace cloud::identity
