/*
 * Reads and saves the delivery app's settings for a company. Plain options are kept as one JSON
 * text per company and app in app_settings. Each secret (the platform token, the two API secrets
 * and each channel's partner key and secret) is sealed with SecretBox and kept by name in
 * app_secrets. save_settings checks what is sent through read_options, then compares it with the
 * stored options to decide which empty secrets keep their stored value; it writes secrets, drops
 * those of removed channels and upserts the options last. read_settings merges stored options over
 * defaults and returns secret fields only as empty strings.
 */
#include "cloud/deliver/deliver_settings.hpp"

#include <set>

#include "cloud/deliver/deliver_data.hpp"
#include "cloud/domain/document_fields.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/text.hpp"

namespace cloud::deliver {
namespace {

using nlohmann::json;

// Each belongs to what owners_kept in save_settings compares: the mode, orderApiKey, queryApiKey.
constexpr const char* mode_secrets[] = {"cnToken", "orderApiSecret", "queryApiSecret"};
// Channel secrets are kept under per-carrier names built by channel_secret, never inside the
// channel's entry in the options.
constexpr const char* channel_secrets[] = {"partnerKey", "partnerSecret"};
// Each is trimmed and checked to 100 characters and kept in the channel's options entry; partnerId
// must also be non-empty.
constexpr const char* channel_texts[] = {"partnerId", "partnerName", "netName", "orderCode", "checkMan"};
// Passed to check_text for every secret, whether it belongs to the mode or to a channel.
constexpr std::size_t secret_limit = 500;
// Counted after entries with the same carrier code are merged, not on the raw list sent.
constexpr std::size_t channel_limit = 50;

Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }

// The base that read_settings merges stored options onto; read_options starts from it too but
// removes cnToken, so the token never lands in the stored options.
json defaults() { return {{"useMode", "cainiao"}, {"enableCainiao", true}, {"cnToken", ""}, {"useChannels", json::array()}}; }

// Both the save and the clean-up of removed channels build names here, e.g. code "SF" and field
// "partnerKey" give "channel.SF.partnerKey".
std::string channel_secret(std::string_view code, std::string_view field) {
    return "channel." + std::string{code} + "." + std::string{field};
}

// A missing row, text that does not parse (parse runs with exceptions off) or a parsed value that
// is not an object all give an empty object, so callers can always use value() on it.
json stored_options(const Scope& scope, std::string_view app_id) {
    auto row = scope.db.query("SELECT options FROM app_settings WHERE company_id = ? AND app_id = ?", scope.company_id, app_id);
    if (!row.next()) return json::object();
    auto options = json::parse(row.text(0), nullptr, false);
    return options.is_object() ? options : json::object();
}

void put_secret(const Scope& scope, const crypto::SecretBox& keys, std::string_view app_id, const std::string& name,
                std::string_view value) {
    // INSERT OR REPLACE lets a new value overwrite a row with the same key; the value is sealed
    // before it reaches the database.
    scope.db.run("INSERT OR REPLACE INTO app_secrets (company_id, app_id, name, sealed) VALUES (?, ?, ?, ?)", scope.company_id, app_id,
                 name, keys.seal(value));
}

void drop_secret(const Scope& scope, std::string_view app_id, const std::string& name) {
    scope.db.run("DELETE FROM app_secrets WHERE company_id = ? AND app_id = ? AND name = ?", scope.company_id, app_id, name);
}

// A secret as sent: empty keeps the stored one while what it belongs to is
// unchanged (`owner_kept`), else clears it: another account's secret must
// not stay with a new account.
Outcome take_secret(const Scope& scope, const crypto::SecretBox& keys, std::string_view app_id, const std::string& name, const json& sent,
                    bool owner_kept, std::string_view label) {
    // Reads the part of the name after its last dot: "channel.SF.partnerKey" reads partnerKey,
    // while "cnToken" has no dot, so rfind gives npos, npos + 1 wraps to 0 and the whole name is
    // read.
    const auto value = trimmed(text_field(sent, name.substr(name.rfind('.') + 1)));
    // The length check runs before any write, so an over-long value is refused without touching
    // the stored secret.
    if (auto checked = check_text(value, label, secret_limit); !checked) return checked;
    if (!value.empty())
        put_secret(scope, keys, app_id, name, value);
    else if (!owner_kept)
        drop_secret(scope, app_id, name);
    return done();
}

// The stored channel entry of `code`, or an empty object.
json stored_channel(const json& stored, const std::string& code) {
    for (const auto& channel : stored.value("useChannels", json::array())) {
        if (text_field(channel, "code") == code) return channel;
    }
    return json::object();
}

Result<json> read_channel(const json& sent) {
    // The display name is taken from carrier_name for the code, not from what is sent, and an
    // unknown code is refused.
    if (!sent.is_object()) return invalid("快递合作商格式不正确");
    const auto code = trimmed(text_field(sent, "code"));
    const auto name = carrier_name(code);
    if (!name) return invalid("请选择快递公司");
    json channel{{"code", code}, {"name", *name}};
    for (const char* field : channel_texts) {
        channel[field] = trimmed(text_field(sent, field));
        // The label names the carrier and the field, so a refusal says which channel entry failed.
        if (auto checked = check_text(channel[field].get<std::string>(), *name + "：" + field, 100); !checked) return checked.refusal();
    }
    // Checked after the length checks, so an over-long partnerId is refused for its length first.
    if (channel["partnerId"] == "") return invalid(*name + "：请输入电子面单账户号码");
    // Unlike the other texts, remark is kept untrimmed and may hold up to 200 characters.
    channel["remark"] = text_field(sent, "remark");
    if (auto checked = check_text(channel["remark"].get<std::string>(), *name + "：备注信息", 200); !checked) return checked.refusal();
    return channel;
}

// The channels as sent, one per carrier code (a later entry replaces an earlier one).
Result<json> read_channels(const json& sent) {
    // A missing useChannels arrives as null and means no channels; any other value that is not an
    // array is refused.
    if (!sent.is_null() && !sent.is_array()) return invalid("快递合作商格式不正确");
    json channels = json::array();
    for (const auto& entry : sent.is_array() ? sent : json::array()) {
        auto channel = read_channel(entry);
        if (!channel) return channel.refusal();
        bool replaced = false;
        for (auto& kept : channels) {
            // Replacing in place keeps the first entry's position: sent [SF#1, YTO, SF#2] gives
            // [SF#2, YTO].
            if (kept["code"] == (*channel)["code"]) kept = *channel, replaced = true;
        }
        if (!replaced) channels.push_back(std::move(*channel));
    }
    // Sixty entries that name only fifty distinct codes pass, since the limit is checked after
    // merging.
    if (channels.size() > channel_limit) return invalid("快递合作商最多" + std::to_string(channel_limit) + "个");
    return channels;
}

// Only known fields are copied from what is sent, so any other key is dropped before the options
// are stored.
Result<json> read_options(const json& sent) {
    if (!sent.is_object()) return invalid("缺少配置数据");
    json options = defaults();
    options.erase("cnToken");
    // A missing useMode counts as cainiao; only cainiao and kd100 are accepted.
    const auto mode = sent.value("useMode", json("cainiao"));
    if (mode != "cainiao" && mode != "kd100") return invalid("接入方式不正确");
    options["useMode"] = mode;
    // An absent flag keeps its default: enableCainiao stays true, and the other two are left out.
    for (const char* flag : {"enableCainiao", "enableOrderApi", "enableQueryApi"}) {
        if (sent.contains(flag)) options[flag] = flag_field(sent, flag);
    }
    for (const char* key : {"orderApiKey", "queryApiKey"}) {
        // An absent key stays out of the options, and save_settings then compares it as an empty
        // string.
        if (!sent.contains(key)) continue;
        options[key] = trimmed(text_field(sent, key));
        if (auto checked = check_text(options[key].get<std::string>(), key, 200); !checked) return checked.refusal();
    }
    auto channels = read_channels(sent.value("useChannels", json()));
    if (!channels) return channels.refusal();
    options["useChannels"] = std::move(*channels);
    return options;
}

}  // namespace

// Answers with app_info, the options and create_time; an app that apply_app does not know is
// refused as NOT_FOUND.
Result<json> read_settings(const Scope& scope, std::string_view app_id) {
    auto app = apply_app(app_id);
    if (!app) return Refusal{"NOT_FOUND", "应用不存在"};
    json options = defaults();
    // Stored values override the defaults key by key, and under merge-patch rules a stored null
    // removes a key.
    options.merge_patch(stored_options(scope, app_id));
    // Secrets live sealed in app_secrets and are never read here; the answer only carries empty
    // fields in their place.
    options["cnToken"] = "";
    for (const char* secret : {"orderApiSecret", "queryApiSecret"}) {
        // The two API secret fields appear only when at least one API key is stored, and then both
        // appear.
        if (options.contains("orderApiKey") || options.contains("queryApiKey")) options[secret] = "";
    }
    for (auto& channel : options["useChannels"]) {
        for (const char* secret : channel_secrets) channel[secret] = "";
    }
    // Stays 0 when nothing has been saved for the app yet.
    std::int64_t create_time = 0;
    auto row = scope.db.query("SELECT create_time FROM app_settings WHERE company_id = ? AND app_id = ?", scope.company_id, app_id);
    if (row.next()) create_time = row.integer(0);
    return json{{"app_info", *app}, {"options", std::move(options)}, {"create_time", create_time}};
}

Outcome save_settings(const Scope& scope, const crypto::SecretBox& keys, std::string_view app_id, const json& sent) {
    if (!apply_app(app_id)) return Refusal{"NOT_FOUND", "应用不存在"};
    auto options = read_options(sent);
    if (!options) return options.refusal();
    // Read before any write, so the comparisons below see the state as it was before this save.
    const auto stored = stored_options(scope, app_id);
    const auto unchanged = [&](const char* field, const json& fallback) {
        return stored.value(field, fallback) == options->value(field, fallback);
    };
    // Same order as mode_secrets. Example: stored orderApiKey "k1" and sent "k2" with an empty
    // orderApiSecret means the owner changed, so the stored secret is dropped; sending "k1" again
    // keeps it. An absent key compares as "".
    const bool owners_kept[] = {unchanged("useMode", "cainiao"), unchanged("orderApiKey", ""), unchanged("queryApiKey", "")};
    const char* labels[] = {"菜鸟授权Token", "电子面单授权Secret", "物流查询授权Secret"};
    for (std::size_t i = 0; i < std::size(mode_secrets); ++i) {
        // A refusal returns at once, after secrets earlier in the loop are written and before the
        // options row is saved.
        if (auto taken = take_secret(scope, keys, app_id, mode_secrets[i], sent, owners_kept[i], labels[i]); !taken) return taken;
    }
    // Collects the carriers that stay, so that the secrets of stored carriers missing from the new
    // list can be dropped below.
    std::set<std::string> codes;
    const auto sent_channels = sent.value("useChannels", json::array());
    for (const auto& channel : (*options)["useChannels"]) {
        const std::string code = channel["code"];
        codes.insert(code);
        // The last entry sent for the code is the one kept.
        json entry = json::object();
        for (const auto& candidate : sent_channels) {
            if (text_field(candidate, "code") == code) entry = candidate;
        }
        // An empty channel secret keeps its stored value only while the channel's partnerId equals
        // the stored one.
        const bool account_kept = text_field(stored_channel(stored, code), "partnerId") == text_field(channel, "partnerId");
        for (const char* field : channel_secrets) {
            const auto name = channel_secret(code, field);
            if (auto taken = take_secret(scope, keys, app_id, name, entry, account_kept, code + "：" + field); !taken) return taken;
        }
    }
    // Carriers stored before but not saved now lose both sealed secrets.
    for (const auto& channel : stored.value("useChannels", json::array())) {
        const auto code = text_field(channel, "code");
        if (codes.contains(code)) continue;
        for (const char* field : channel_secrets) drop_secret(scope, app_id, channel_secret(code, field));
    }
    // A new row gets create_time now; an existing row keeps its create_time and changes only
    // options and update_time.
    scope.db.run(
        "INSERT INTO app_settings (company_id, app_id, options, create_time, update_time) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT (company_id, app_id) DO UPDATE SET options = excluded.options, update_time = excluded.update_time",
        scope.company_id, app_id, options->dump(), scope.now_ms, scope.now_ms);
    return done();
}

// Empty when no token row exists or the sealed value cannot be opened; callers test for empty.
std::string platform_token(const Scope& scope, const crypto::SecretBox& keys) {
    auto row = scope.db.query("SELECT sealed FROM app_secrets WHERE company_id = ? AND app_id = ? AND name = 'cnToken'", scope.company_id,
                              deliver_app);
    if (!row.next()) return {};
    return keys.open(row.text(0)).value_or(std::string{});
}

void store_platform_token(const Scope& scope, const crypto::SecretBox& keys, std::string_view token) {
    put_secret(scope, keys, deliver_app, "cnToken", token);
}

// The channels as stored, holding no secrets; an empty array when nothing has been saved.
json saved_channels(const Scope& scope) { return stored_options(scope, deliver_app).value("useChannels", json::array()); }

}  // namespace cloud::deliver
