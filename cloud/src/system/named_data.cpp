/*
 * Reads and writes named JSON values per company. NamedKind chooses the table: settings go to
 * setting_data, and any other kind, layouts included, goes to theme_data. Names must be non-empty
 * and at most 50 characters. save_named upserts on (company_id, name), so saving a name again
 * replaces its data and update_time.
 */
#include "cloud/system/named_data.hpp"

#include <string>

#include "cloud/identity/patterns.hpp"

namespace cloud::system {
namespace {

using nlohmann::json;

constexpr std::size_t max_name_length = 50;
constexpr std::size_t max_stored_bytes = 512 * 1024;

std::string table_of(NamedKind kind) { return kind == NamedKind::settings ? "setting_data" : "theme_data"; }

bool valid_name(std::string_view name) { return !name.empty() && identity::character_count(name) <= max_name_length; }

const Refusal missing_name{"INVALID_PARAM", "缺少配置名称"};

json stored(const Scope& scope, NamedKind kind, std::string_view name) {
    auto row = scope.db.query("SELECT data FROM " + table_of(kind) + " WHERE company_id = ? AND name = ?", scope.company_id, name);
    // A missing row gives JSON null, which read_named passes on unchanged and saved_settings
    // skips.
    if (!row.next()) return nullptr;
    // Parsing with exceptions off means stored text that does not parse comes back as a discarded
    // value instead of throwing.
    return {{"name", name}, {"data", json::parse(row.text(0), nullptr, false)}};
}

}  // namespace

Result<json> read_named(const Scope& scope, NamedKind kind, std::string_view name) {
    if (!valid_name(name)) return missing_name;
    return stored(scope, kind, name);
}

Outcome save_named(const Scope& scope, NamedKind kind, std::string_view name, const json& data) {
    if (!valid_name(name)) return missing_name;
    if (!(data.is_object() || data.is_array())) return Refusal{"INVALID_PARAM", "配置数据格式不正确"};
    const std::string text = data.dump();
    // The cap counts bytes of the dump, 512 KiB, not characters.
    if (text.size() > max_stored_bytes) return Refusal{"INVALID_PARAM", "配置数据过大"};
    scope.db.run("INSERT INTO " + table_of(kind) +
                     " (company_id, name, data, update_time) VALUES (?, ?, ?, ?) "
                     "ON CONFLICT (company_id, name) DO UPDATE SET data = excluded.data, update_time = excluded.update_time",
                 scope.company_id, name, text, scope.now_ms);
    return done();
}

json saved_settings(const Scope& scope, const json& names) {
    json answer = json::array();
    if (!names.is_array()) return answer;
    for (const auto& name : names) {
        // Non-string or invalid names are skipped without an error, and so are names with no row,
        // so the answer can be shorter than the request.
        if (!name.is_string() || !valid_name(name.get_ref<const std::string&>())) continue;
        if (auto found = stored(scope, NamedKind::settings, name.get<std::string>()); !found.is_null()) answer.push_back(std::move(found));
    }
    return answer;
}

}  // namespace cloud::system
