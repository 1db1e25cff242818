/*
 * Registers a company account in a fixed order: check the form, check the mobile is free, consume
 * the SMS code, create an account with a generated username and password, then create a company
 * owned by that account. The plain password appears only in the returned JSON; the account stores
 * its hash. keep_writes is set only on the SMS-code refusal, the one refusal that comes after
 * consume_sms_code has already updated the code's row.
 */
#include "cloud/identity/registration.hpp"

#include "cloud/company/companies.hpp"
#include "cloud/crypto/password.hpp"
#include "cloud/crypto/random.hpp"
#include "cloud/identity/accounts.hpp"
#include "cloud/identity/patterns.hpp"
#include "cloud/identity/sms.hpp"
#include "cloud/json_fields.hpp"

namespace cloud::identity {
namespace {

Refusal failure(std::string code, std::string message) { return {std::move(code), std::move(message)}; }

// Checks run in order and the first failure is returned. Name and contact lengths are counted in
// characters, so two CJK characters meet the minimum of 2.
Outcome form_problem(const nlohmann::json& form) {
    if (!flag_field(form, "checked")) return failure("AGREEMENT_REQUIRED", "请同意服务协议和隐私权条款");
    if (!length_between(text_field(form, "companyName"), 2, 16)) return failure("INVALID_COMPANY_NAME", "名称长度 2-16个字符");
    if (!length_between(text_field(form, "contact"), 2, 16)) return failure("INVALID_CONTACT", "联系人长度在 2-16个字符");
    if (!is_mobile(text_field(form, "mobile"))) return failure("INVALID_MOBILE", "手机号码格式不正确");
    return done();
}

// Builds "u" plus 9 random digits and redraws until no account has that username.
std::string free_username(db::Connection& db) {
    std::string username;
    do {
        username = "u" + crypto::random_from("0123456789", 9);
    } while (account_value_taken(db, AccountField::username, username));
    return username;
}

}  // namespace

// The alphabet leaves out l, o, 0 and 1. Redraws until is_password holds, because 10 random
// characters can come out all letters or all digits.
std::string generate_password() {
    std::string password;
    do {
        password = crypto::random_from("abcdefghijkmnpqrstuvwxyz23456789", 10);
    } while (!is_password(password));
    return password;
}

Result<nlohmann::json> register_account(db::Connection& db, const nlohmann::json& form, std::int64_t now_ms, bool& keep_writes) {
    if (auto problem = form_problem(form); !problem) return problem.refusal();
    const std::string mobile = text_field(form, "mobile");
    // Checked before the SMS code, so a taken mobile does not use up a valid code.
    if (account_value_taken(db, AccountField::mobile, mobile)) return failure("MOBILE_TAKEN", "校验失败, 请换一个手机号注册");
    if (!consume_sms_code(db, mobile, "reg-mobile-by-sms", text_field(form, "code"), now_ms)) {
        keep_writes = true;
        return failure("uni-id-sms-code-error", "短信验证码错误或已失效");
    }
    const std::string username = free_username(db);
    const std::string password = generate_password();
    const std::string contact = text_field(form, "contact");
    const std::string user_id = create_account(db,
                                               {.username = username,
                                                .mobile = mobile,
                                                .password_hash = crypto::hash_password(password),
                                                .nickname = contact,
                                                .mobile_confirmed = true},
                                               now_ms);
    // The new account's id is passed as the company's owner.
    company::create_company(db, {text_field(form, "companyName"), contact, user_id, contact}, now_ms);
    return nlohmann::json{{"username", username}, {"password", password}, {"mobile", mobile}};
}

}  // namespace cloud::identity
