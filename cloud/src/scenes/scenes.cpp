/*
 * Runs short-lived QR scenes between a desktop and a phone. create_scene stores only a SHA-256
 * hash of a random id, together with company, scene, creator, options and expiry, and returns the
 * plain id inside a QR image. The desktop polls scene_status, while the phone calls scan_scene and
 * then complete_scene, whose data becomes the stored result. State moves from 0 (waiting) to 1
 * (scanned) to 9 (done). Expired rows are never found and are deleted on each new creation. A
 * member-binding scene can only be offered by an administrator, and completing it binds the
 * scanning user to the offered member.
 */
#include "cloud/scenes/scenes.hpp"

#include <regex>

#include "cloud/catalogue/permission_codes.hpp"
#include "cloud/company/member_accounts.hpp"
#include "cloud/company/membership.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/crypto/digest.hpp"
#include "cloud/crypto/random.hpp"
#include "cloud/identity/qr_login.hpp"

namespace cloud::scenes {
namespace {

// One refusal covers scenes that are missing, expired, of another company or of the wrong kind, so
// callers can't tell these cases apart.
const Refusal gone{"SCENE_INVALID", "二维码已失效"};

struct StoredScene {
    std::string hash;
    std::string company_id;
    std::string scene;
    int state = 0;
    std::string options;
};

bool is_scene_name(const std::string& scene) {
    // Allows 1 to 32 letters, digits, underscores or hyphens, so a scene name never contains the
    // colon that separates the QR text.
    static const std::regex pattern{"^[A-Za-z0-9_-]{1,32}$"};
    return std::regex_match(scene, pattern);
}

bool is_number_within(const nlohmann::json& data, std::string_view key, double limit) {
    const auto found = data.find(key);
    // Both bounds are inclusive, and any JSON number passes, integers included.
    return found != data.end() && found->is_number() && found->get<double>() >= -limit && found->get<double>() <= limit;
}

bool is_text(const nlohmann::json& data, std::string_view key) {
    const auto found = data.find(key);
    return found != data.end() && found->is_string();
}

Outcome check_data(const std::string& scene, const nlohmann::json& data) {
    if (!data.is_object()) return Refusal{"INVALID_PARAM", "扫码数据必须是对象"};
    // The limit applies to the compact serialized object.
    if (data.dump().size() > max_data_bytes) return Refusal{"INVALID_PARAM", "扫码数据不能超过4KB"};
    // Only the local scene has a required shape: latitude within ±90, longitude within ±180, and a
    // text address and name. Other scenes accept any object within the size limit.
    if (scene == "local" && !(is_number_within(data, "latitude", 90) && is_number_within(data, "longitude", 180) &&
                              is_text(data, "address") && is_text(data, "name"))) {
        return Refusal{"INVALID_PARAM", "定位数据不正确"};
    }
    return done();
}

std::optional<StoredScene> find_live(db::Connection& db, const std::string& scene_id, std::int64_t now_ms) {
    // An empty id is refused without hashing or querying.
    if (scene_id.empty()) return std::nullopt;
    const std::string hash = crypto::sha256_hex(scene_id);
    // The lookup goes by hash, since only the hash is stored, and expires_at must still lie after
    // now.
    auto row =
        db.query("SELECT company_id, scene, state, options FROM business_scenes WHERE scene_hash = ? AND expires_at > ?", hash, now_ms);
    if (!row.next()) return std::nullopt;
    return StoredScene{hash, row.text(0), row.text(1), static_cast<int>(row.integer(2)), row.text(3)};
}

// The phone side: members of the scene's company, or anyone signed in for a binding.
Result<StoredScene> answerable(const Scope& scope, const std::string& scene_id) {
    auto stored = find_live(scope.db, scene_id, scope.now_ms);
    if (!stored) return gone;
    // A binding's scanner need not belong to the company. Other scenes require membership of the
    // scene's company, and a non-member gets the same refusal as an expired scene.
    if (stored->scene != member_binding_scene && !company::find_membership(scope.db, scope.user_id, stored->company_id)) {
        return gone;
    }
    return *stored;
}

// A binding invites someone into an account-less member: only an
// administrator of the company may offer one.
Outcome check_binding_offer(const Scope& scope, const nlohmann::json& options) {
    if (!scope.membership || !scope.membership->holds(catalogue::codes::administrator)) {
        return Refusal{"PERMISSION_DENIED", "没有权限"};
    }
    // The member offered is the memberId of the options.
    return company::check_bindable_member(scope.db, scope.company_id, text_field(options, "memberId"));
}

Outcome bind_scanning_user(const Scope& scope, const StoredScene& stored) {
    // create_scene stored the options serialized; they are parsed here without throwing.
    const auto options = nlohmann::json::parse(stored.options, nullptr, false);
    return company::bind_member_user(scope.db, stored.company_id, text_field(options, "memberId"), scope.user_id);
}

}  // namespace

Result<CreatedScene> create_scene(const Scope& scope, const std::string& scene, const nlohmann::json& options) {
    if (!is_scene_name(scene)) return Refusal{"INVALID_PARAM", "场景类型不正确"};
    // Null options are stored as an empty object; any other non-object is refused.
    const auto stored_options = options.is_null() ? nlohmann::json::object() : options;
    if (!stored_options.is_object() || stored_options.dump().size() > max_data_bytes) {
        return Refusal{"INVALID_PARAM", "场景参数不正确"};
    }
    if (scene == member_binding_scene) {
        // The binding offer is checked before anything is written.
        if (auto checked = check_binding_offer(scope, stored_options); !checked) return checked.refusal();
    }
    // Expired scenes of every company are deleted before each insert.
    scope.db.run("DELETE FROM business_scenes WHERE expires_at <= ?", scope.now_ms);
    // The plain id leaves only in the QR text and the returned value; the row keeps its hash.
    const std::string scene_id = crypto::random_hex(32);
    scope.db.run(
        "INSERT INTO business_scenes(scene_hash, company_id, scene, creator_id, options, expires_at, create_time) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        crypto::sha256_hex(scene_id), scope.company_id, scene, scope.user_id, stored_options.dump(), scope.now_ms + scene_lifetime_ms,
        scope.now_ms);
    return CreatedScene{scene_id, identity::qr_code_image("scene:" + scene + ":" + scene_id)};
}

SceneStatus scene_status(const Scope& scope, const std::string& scene, const std::string& scene_id) {
    const auto stored = find_live(scope.db, scene_id, scope.now_ms);
    // The desktop gets -1 unless the scene is live, belongs to its own company and is the scene it
    // asks about.
    if (!stored || stored->company_id != scope.company_id || stored->scene != scene) return {-1, gone.message, nullptr};
    if (stored->state == 0) return {0, "等待扫码", nullptr};
    if (stored->state == 1) return {1, "已扫码", nullptr};
    // For a completed scene, the result is read again by hash and parsed without throwing.
    auto row = scope.db.query("SELECT result FROM business_scenes WHERE scene_hash = ?", stored->hash);
    row.next();
    return {9, "已完成", nlohmann::json::parse(row.text(0), nullptr, false)};
}

Outcome scan_scene(const Scope& scope, const std::string& scene_id) {
    const auto stored = answerable(scope, scene_id);
    if (!stored) return stored.refusal();
    // A second scan is refused, so only state 0 moves to 1.
    if (stored->state != 0) return Refusal{"SCENE_STATE", "二维码已扫描"};
    scope.db.run("UPDATE business_scenes SET state = 1 WHERE scene_hash = ?", stored->hash);
    return done();
}

Outcome complete_scene(const Scope& scope, const std::string& scene_id, const nlohmann::json& data) {
    const auto stored = answerable(scope, scene_id);
    if (!stored) return stored.refusal();
    // Completion works from state 0 or 1, so scanning first isn't required; only a completed scene
    // is refused.
    if (stored->state == 9) return Refusal{"SCENE_STATE", "二维码已使用"};
    if (auto checked = check_data(stored->scene, data); !checked) return checked.refusal();
    auto result = data;
    // Who completed a binding is recorded here, never taken from the phone.
    if (stored->scene == member_binding_scene) {
        // If binding fails, its refusal is returned and the scene stays incomplete; the scanner's
        // id then overwrites any userId sent in the data.
        if (auto bound = bind_scanning_user(scope, *stored); !bound) return bound;
        result["userId"] = scope.user_id;
    }
    // The stored result is what scene_status answers once the scene is done.
    scope.db.run("UPDATE business_scenes SET state = 9, result = ? WHERE scene_hash = ?", result.dump(), stored->hash);
    return done();
}

}  // namespace cloud::scenes
