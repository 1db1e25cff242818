/*
 * Serves the print-template endpoints: listing the company's stored templates or a built-in
 * library, and creating, updating, deleting and re-setting a template's option values. Every write
 * first passes template_problem or option_values_problem. For an existing id it also passes a
 * lookup scoped to the caller's company, so an id from another company reads as not found. Stored
 * options keep only views, data and enable, and later option updates replace data inside that
 * stored object.
 */
#include "cloud/printing/templates.hpp"

#include <algorithm>

#include "cloud/crypto/random.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/query.hpp"
#include "cloud/list/run.hpp"
#include "cloud/text.hpp"
#include "print_template_library_data.hpp"
#include "template_checks.hpp"

namespace cloud::printing {
namespace {

using nlohmann::json;

// Stored-template list, scoped by company. Keyword search covers name and remark, and the default
// order is newest first.
const list::Entity templates{
    .table = "print_templates",
    .columns = "id AS _id, name, type, size_type, orders_type, state, remark, options, data, create_time",
    .json_columns = {"orders_type", "options", "data"},
    .keyword_columns = {"name", "remark"},
    .state_column = "state",
    .default_order = "create_time DESC",
};

Refusal invalid(std::string message) { return Refusal{"INVALID_PARAM", std::move(message)}; }
Refusal missing() { return Refusal{"NOT_FOUND", "模板不存在"}; }

bool owned(const Scope& scope, std::string_view id) {
    auto row = scope.db.query("SELECT 1 FROM print_templates WHERE id = ? AND company_id = ?", id, scope.company_id);
    return row.next();
}

// Industries are numbers that may come as text.
std::string text_of(const json& value) { return value.is_string() ? value.get<std::string>() : value.is_null() ? "" : value.dump(); }

// Each non-empty filter must equal the entry's field after text_of, so a request industry of 3
// matches a stored "3". The keyword is a case-sensitive substring of name or remark.
bool matches(const json& entry, const json& request) {
    for (const auto& [field, filter] : {std::pair{"type", "type"}, {"size_type", "sizeType"}, {"industry", "industry"}}) {
        const std::string wanted = text_of(request.value(filter, json()));
        if (!wanted.empty() && text_of(entry.value(field, json())) != wanted) return false;
    }
    const std::string keyword = text_field(request, "keyword");
    return keyword.empty() || entry.value("name", "").find(keyword) != std::string::npos ||
           entry.value("remark", "").find(keyword) != std::string::npos;
}

json library_list(const json& request) {
    // Parsed once on first use and shared by later calls.
    static const json library = json::parse(embedded::print_template_library_json);
    json found = json::array();
    for (const auto& entry : library)
        if (matches(entry, request)) found.push_back(entry);
    // Without pageSize, the whole match list comes back as a bare array; with it, a page object.
    // With 45 matches, pageSize 20 and pageNo 3, from is 40, to is 45 and total is 45. A page past
    // the end clamps from to 45 and returns empty data.
    if (!request.contains("pageSize")) return found;
    const auto size = std::max<std::int64_t>(1, request.value("pageSize", 20));
    const auto number = std::max<std::int64_t>(1, request.value("pageNo", 1));
    const auto from = std::min<std::size_t>(found.size(), static_cast<std::size_t>((number - 1) * size));
    const auto to = std::min<std::size_t>(found.size(), from + static_cast<std::size_t>(size));
    return {{"data", json(found.begin() + from, found.begin() + to)}, {"total", found.size()}};
}

}  // namespace

json list_templates(const Scope& scope, const json& request) {
    if (text_field(request, "from") == "library") return library_list(request);
    const list::Query query{templates, scope.company_id, request};
    return list::answer(list::run(scope.db, query), query);
}

Result<std::string> save_template(const Scope& scope, std::string_view id, const json& data) {
    if (auto problem = template_problem(data)) return invalid(*problem);
    // Validation runs before the ownership lookup, so an invalid body is refused even for an
    // unknown id.
    if (!id.empty() && !owned(scope, id)) return missing();
    const std::string name = trimmed(text_field(data, "name"));
    const json options = data.value("options", json::object());
    // Only views, data and enable are kept from the sent options, and enable is stored as true
    // only when it equals true.
    const json fields{{"views", options.value("views", json::array())},
                      {"data", options.value("data", json::object())},
                      {"enable", options.value("enable", false) == true}};
    const auto kinds = data.value("orders_type", json::array()).dump();
    const auto state = data.value("state", 1);
    // An empty id creates a template with a fresh id and equal create and update times. Otherwise
    // the update is again limited to the caller's company.
    if (id.empty()) {
        const std::string created = crypto::new_id();
        scope.db.run(
            "INSERT INTO print_templates (id, company_id, name, type, size_type, orders_type, state, remark, options, data, create_uid, "
            "create_time, update_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            created, scope.company_id, name, text_field(data, "type"), text_field(data, "size_type"), kinds, state,
            text_field(data, "remark"), fields.dump(), data["data"].dump(), scope.user_id, scope.now_ms, scope.now_ms);
        return created;
    }
    scope.db.run(
        "UPDATE print_templates SET name = ?, type = ?, size_type = ?, orders_type = ?, state = ?, remark = ?, options = ?, data = ?, "
        "update_time = ? WHERE id = ? AND company_id = ?",
        name, text_field(data, "type"), text_field(data, "size_type"), kinds, state, text_field(data, "remark"), fields.dump(),
        data["data"].dump(), scope.now_ms, id, scope.company_id);
    return std::string{id};
}

Outcome delete_template(const Scope& scope, std::string_view id) {
    if (!owned(scope, id)) return missing();
    scope.db.run("DELETE FROM print_templates WHERE id = ? AND company_id = ?", id, scope.company_id);
    return done();
}

Outcome update_template_options(const Scope& scope, std::string_view id, const json& options) {
    auto row = scope.db.query("SELECT options FROM print_templates WHERE id = ? AND company_id = ?", id, scope.company_id);
    if (!row.next()) return missing();
    // Unparseable or non-object stored options become an empty object, whose missing views then
    // admit only an empty set of values.
    json stored = json::parse(row.text(0), nullptr, false);
    if (!stored.is_object()) stored = json::object();
    // A non-object options gives null values, which option_values_problem refuses. Accepted values
    // replace the stored data wholesale, while views and enable stay as stored.
    const json values = options.is_object() ? options.value("data", json::object()) : json();
    if (auto problem = option_values_problem(stored.value("views", json::array()), values)) return invalid(*problem);
    stored["data"] = values;
    scope.db.run("UPDATE print_templates SET options = ?, update_time = ? WHERE id = ? AND company_id = ?", stored.dump(), scope.now_ms, id,
                 scope.company_id);
    return done();
}

std::optional<std::string> refused_script_word(std::string_view script) { return first_refused_word(script); }

}  // namespace cloud::printing
