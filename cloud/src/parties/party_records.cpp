/*
 * Validates and stores one company's customer and supplier records, which share the parties table
 * and are told apart by kind. save_party checks that the caller may change an existing record and
 * re-reads its stored code and creator. It then has read_row turn the request into a Row of
 * columns plus category and area ids, which write_row writes as an INSERT or UPDATE. For kinds
 * whose rules have tags, write_row also rewrites the link tables. Every query is scoped by the
 * Scope's company, and delete_parties checks every id before it removes any.
 */
#include "cloud/parties/party_records.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include "cloud/codes/code_counter.hpp"
#include "cloud/crypto/random.hpp"
#include "cloud/identity/patterns.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/json/wire_values.hpp"
#include "cloud/parties/party_links.hpp"
#include "cloud/pinyin/initials.hpp"
#include "cloud/text.hpp"

namespace cloud::parties {
namespace {

using nlohmann::json;

// Lengths are measured with identity::character_count, not with std::string::size.
constexpr std::size_t max_name = 50;
constexpr std::size_t max_remark = 500;
constexpr std::size_t max_images = 3;
// A sale grade outside these five values is refused, and a blank grade is stored as 0.
constexpr std::int64_t allowed_grades[] = {0, 1, 2, 3, 9};
// These fields are only trimmed and copied; an absent one is stored as an empty string, so an edit
// that leaves one out clears it.
constexpr std::string_view plain_text_fields[] = {"contact", "telephone", "address", "regioncode", "qq", "weixin", "email", "postal"};
// Each of these keys is always written into the identity object, even when the request omits it.
constexpr std::string_view identity_fields[] = {"business_name", "business_no", "bank_name", "bank_accno"};

Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }

// Texts arrive as strings, sometimes as numbers (a telephone typed into a number cell).
std::string text_of(const json& value) {
    // A number keeps its JSON spelling, so 13800138000 becomes "13800138000"; booleans, arrays and
    // objects read as empty and are then treated like a missing value.
    if (value.is_string()) return trimmed(value.get_ref<const std::string&>());
    if (value.is_number()) return value.dump();
    return {};
}

// Callers default an absent key to json(), so a missing field, a null and a whitespace-only string
// all count as blank.
bool blank(const json& value) { return value.is_null() || (value.is_string() && trimmed(value.get_ref<const std::string&>()).empty()); }

// Numbers pass through; a string must be consumed whole by strtod after trimming, so "12.5" gives
// 12.5 while "12a" or "" gives nullopt. The self-inequality test drops NaN.
std::optional<double> number_of(const json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    const std::string text = trimmed(value.get_ref<const std::string&>());
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || number != number) return std::nullopt;
    return number;
}

// A null gives an empty list; anything but an array of strings gives nullopt, so ["a", 1] is
// refused as a whole rather than filtered.
std::optional<std::vector<std::string>> texts_of(const json& value) {
    std::vector<std::string> texts;
    if (value.is_null()) return texts;
    if (!value.is_array()) return std::nullopt;
    for (const auto& item : value) {
        if (!item.is_string()) return std::nullopt;
        texts.push_back(item.get<std::string>());
    }
    return texts;
}

// What a save writes: column names from this file, values from the request.
struct Row {
    // Columns keep the order they were set in, and write_row emits them in that order; the id
    // lists go to link tables, not to columns.
    std::vector<std::pair<std::string_view, db::Value>> columns;
    std::vector<std::string> cate_ids;
    std::vector<std::string> area_ids;
    void set(std::string_view column, db::Value value) { columns.emplace_back(column, std::move(value)); }
};

struct Stored {
    std::string code;
    std::string create_mid;
};

// The kind is part of the lookup, so an id of one kind is not found when asked for as another.
std::optional<Stored> stored_party(const Scope& scope, Kind kind, std::string_view id) {
    auto row = scope.db.query("SELECT code, create_mid FROM parties WHERE id = ? AND company_id = ? AND kind = ?", id, scope.company_id,
                              static_cast<int>(kind));
    if (!row.next()) return std::nullopt;
    return Stored{row.text(0), row.text(1)};
}

bool is_member(const Scope& scope, std::string_view member_id) {
    auto row = scope.db.query("SELECT 1 FROM members WHERE id = ? AND company_id = ?", member_id, scope.company_id);
    return row.next();
}

// Draws counter numbers until the formatted code is unused by this kind. For example, 42 becomes
// the kind's prefix followed by "000042". A refusal from the counter ends the loop.
Result<std::string> new_code(const Scope& scope, Kind kind) {
    while (true) {
        const auto number = codes::next_number(scope, rules(kind).type);
        if (!number) return number.refusal();
        char digits[16];
        std::snprintf(digits, sizeof digits, "%06lld", static_cast<long long>(*number));
        std::string code = std::string{rules(kind).code_prefix} + digits;
        if (party_with_code(scope, kind, code).empty()) return code;
    }
}

// The request's code wins, then the stored code on an edit, and a new code is generated only when
// both are empty.
Outcome read_code(const Scope& scope, Kind kind, std::string_view id, const std::optional<Stored>& stored, const json& data, Row& row) {
    std::string code = text_of(data.value("code", json()));
    if (code.empty() && stored && !stored->code.empty()) code = stored->code;
    if (code.empty()) {
        auto generated = new_code(scope, kind);
        if (!generated) return generated.refusal();
        code = *generated;
    }
    // The holder test also covers a code the record already has: holder equal to id passes, and
    // any other holder refuses.
    const std::string holder = party_with_code(scope, kind, code);
    if (!holder.empty() && holder != id) return invalid(std::string{rules(kind).code_taken});
    row.set("code", code);
    return done();
}

Outcome read_texts(const json& data, Row& row) {
    const std::string name = text_of(data.value("name", json()));
    if (identity::character_count(name) > max_name) return invalid("姓名不超过50个字符");
    row.set("name", name);
    // The name's initials are stored beside it and are rebuilt on every save.
    row.set("initials", pinyin::initials(name));
    for (const auto field : plain_text_fields) row.set(field, text_of(data.value(std::string{field}, json())));
    const std::string remark = text_of(data.value("remark", json()));
    if (identity::character_count(remark) > max_remark) return invalid("备注不超过500个字符");
    row.set("remark", remark);
    return done();
}

Outcome read_lists(const json& data, Row& row) {
    const auto regions = texts_of(data.value("regions", json()));
    if (!regions) return invalid("地区格式不正确");
    // Both lists are stored as JSON array text; img holds the first image, or is empty when there
    // are none.
    row.set("regions", json(*regions).dump());
    const auto images = texts_of(data.value("imgs", json()));
    if (!images) return invalid("图片格式不正确");
    if (images->size() > max_images) return invalid("图片不能超过3张");
    row.set("imgs", json(*images).dump());
    row.set("img", images->empty() ? std::string{} : images->front());
    return done();
}

Outcome read_figures(Kind kind, const json& data, Row& row) {
    const json state = data.value("state", json());
    // A blank state defaults to 1; otherwise integer_value must give exactly 0 or 1.
    const auto state_value = blank(state) ? std::optional<std::int64_t>{1} : integer_value(state);
    if (!state_value || (*state_value != 0 && *state_value != 1)) return invalid("状态不符合规则");
    row.set("state", *state_value);
    const json limit = data.value("max_debt_amount", json());
    if (blank(limit)) {
        // A blank credit limit is written as nullptr, so an edit that sends none clears the stored
        // limit.
        row.set("max_debt_amount", nullptr);
    } else {
        const auto amount = number_of(limit);
        if (!amount) return invalid("信用额度格式不正确");
        if (*amount < 0) return invalid("信用额度不能小于0");
        row.set("max_debt_amount", *amount);
    }
    // Suppliers stop here, so their Row has no sale_grade or sale_discount_rate column and an
    // update leaves those columns untouched.
    if (kind != Kind::customer) return done();
    const json grade = data.value("sale_grade", json());
    const auto grade_value = blank(grade) ? std::optional<std::int64_t>{0} : integer_value(grade);
    if (!grade_value || std::find(std::begin(allowed_grades), std::end(allowed_grades), *grade_value) == std::end(allowed_grades)) {
        return invalid("售价等级不符合规则");
    }
    row.set("sale_grade", *grade_value);
    const json rate = data.value("sale_discount_rate", json());
    // A blank rate defaults to 10. The accepted range is above 0 up to 10, so 8.5 passes while 0
    // and 10.01 are refused.
    const auto rate_value = blank(rate) ? std::optional<double>{10} : number_of(rate);
    if (!rate_value || *rate_value <= 0 || *rate_value > 10) return invalid("自定义折扣须大于0且不超过10");
    row.set("sale_discount_rate", *rate_value);
    return done();
}

Outcome read_identity(const json& data, Row& row) {
    const json given = object_field(data, "identity");
    json identity = json::object();
    // The whole identity object is replaced on every save, with absent keys written as empty
    // strings.
    for (const auto field : identity_fields) identity[std::string{field}] = text_of(given.value(std::string{field}, json()));
    row.set("identity", identity.dump());
    const json shown = data.value("show_identity", json());
    // A boolean is used as given; otherwise a nonzero integer_value means 1 and anything
    // unreadable means 0. For example, 2 gives 1 and a missing key gives 0.
    row.set("show_identity", std::int64_t{shown.is_boolean() ? shown.get<bool>() : integer_value(shown).value_or(0) != 0});
    return done();
}

// Only an administrator names the related member; anyone else's new party
// is their own, and an edit keeps the stored one.
Outcome read_members(const Scope& scope, const std::optional<Stored>& stored, const json& data, Row& row) {
    const std::string sale_mid = text_of(data.value("sale_mid", json()));
    if (!sale_mid.empty() && !is_member(scope, sale_mid)) return invalid("关联员工不存在");
    row.set("sale_mid", sale_mid);
    // Without an administrator's choice, an edit keeps the stored creator and a new party gets the
    // acting member.
    std::string create_mid = stored ? stored->create_mid : scope.membership->member_id;
    const std::string asked = text_of(data.value("create_mid", json()));
    if (is_administrator(scope) && !asked.empty()) {
        if (!is_member(scope, asked)) return invalid("关联员工不存在");
        create_mid = asked;
    }
    row.set("create_mid", create_mid);
    return done();
}

Outcome read_links(const Scope& scope, Kind kind, const json& data, Row& row) {
    // Kinds without tags leave both id lists empty; write_row checks the same rule and skips the
    // link tables.
    if (!rules(kind).has_tags) return done();
    const auto cate_ids = texts_of(data.value("cate_ids", json()));
    const auto area_ids = texts_of(data.value("area_ids", json()));
    if (!cate_ids || !area_ids) return invalid("分组或区域格式不正确");
    if (auto checked = check_categories(scope, rules(kind).type, *cate_ids); !checked) return checked;
    if (auto checked = check_area_path(scope, *area_ids); !checked) return checked;
    row.cate_ids = *cate_ids;
    row.area_ids = *area_ids;
    return done();
}

Result<Row> read_row(const Scope& scope, Kind kind, std::string_view id, const std::optional<Stored>& stored, const json& data) {
    Row row;
    // The name is required before any reader runs, and the refusal uses the kind's own message.
    if (text_of(data.value("name", json())).empty()) return invalid(std::string{rules(kind).name_required});
    // All six readers run left to right while the list is built, before any result is looked at;
    // the first refusal in that order is returned.
    for (auto step : {read_texts(data, row), read_lists(data, row), read_figures(kind, data, row), read_identity(data, row),
                      read_members(scope, stored, data, row), read_links(scope, kind, data, row)}) {
        if (!step) return step.refusal();
    }
    // The code comes last, so a request refused on other fields never draws a number from the
    // counter.
    if (auto code = read_code(scope, kind, id, stored, data, row); !code) return code.refusal();
    return row;
}

void write_row(const Scope& scope, Kind kind, const std::string& id, bool create, const Row& row) {
    std::vector<db::Value> values;
    std::string sql;
    // An insert adds id, company, kind, creator and both timestamps ahead of the Row's columns,
    // with one placeholder per value.
    if (create) {
        std::string names = "id, company_id, kind, create_uid, create_time, update_time";
        std::string marks = "?, ?, ?, ?, ?, ?";
        values = {id, scope.company_id, std::int64_t{static_cast<int>(kind)}, scope.user_id, scope.now_ms, scope.now_ms};
        for (const auto& [column, value] : row.columns) {
            names += ", " + std::string{column};
            marks += ", ?";
            values.push_back(value);
        }
        sql = "INSERT INTO parties (" + names + ") VALUES (" + marks + ")";
    } else {
        // An update sets only update_time and the columns the Row carries, and is limited to the
        // scope's company.
        sql = "UPDATE parties SET update_time = ?";
        values = {scope.now_ms};
        for (const auto& [column, value] : row.columns) {
            sql += ", " + std::string{column} + " = ?";
            values.push_back(value);
        }
        sql += " WHERE id = ? AND company_id = ?";
        values.push_back(id);
        values.push_back(scope.company_id);
    }
    scope.db.run_values(sql, values);
    // Link tables are rewritten from the Row's lists, so an empty list clears a party's links.
    if (!rules(kind).has_tags) return;
    write_category_links(scope, id, "cate", row.cate_ids);
    write_category_links(scope, id, "area", row.area_ids);
}

}  // namespace

// Returns the id of the party of this kind that holds the code, or an empty string when none does.
std::string party_with_code(const Scope& scope, Kind kind, std::string_view code) {
    auto row = scope.db.query("SELECT id FROM parties WHERE company_id = ? AND kind = ? AND code = ?", scope.company_id,
                              static_cast<int>(kind), code);
    return row.next() ? row.text(0) : std::string{};
}

Outcome check_changeable(const Scope& scope, Kind kind, std::string_view id) {
    const auto stored = stored_party(scope, kind, id);
    if (!stored) return Refusal{"NOT_FOUND", std::string{rules(kind).missing}};
    // Unless changes_all holds for this kind, only the member recorded as creator may change or
    // delete the party.
    if (!changes_all(scope, kind) && stored->create_mid != scope.membership->member_id) {
        return Refusal{"PERMISSION_DENIED", "无权操作其他成员的客户"};
    }
    return done();
}

Result<std::string> save_party(const Scope& scope, Kind kind, std::string_view id, const json& data) {
    if (!data.is_object()) return invalid("参数错误");
    std::optional<Stored> stored;
    if (!id.empty()) {
        if (auto changeable = check_changeable(scope, kind, id); !changeable) return changeable.refusal();
        // After the permission check passes, the record is read again so that read_row has its
        // stored code and creator.
        stored = stored_party(scope, kind, id);
    }
    auto row = read_row(scope, kind, id, stored, data);
    if (!row) return row.refusal();
    // An empty id means a create, which gets a fresh id; otherwise the given id is updated.
    const std::string party_id = id.empty() ? crypto::new_id() : std::string{id};
    write_row(scope, kind, party_id, id.empty(), *row);
    // Failures of the writes are only seen through db.ok(), checked once after write_row.
    if (!scope.db.ok()) return Refusal{"SYSTEM_ERROR", "保存失败"};
    return party_id;
}

Outcome delete_parties(const Scope& scope, Kind kind, const std::vector<std::string>& ids, const masterdata::Usage& usage) {
    if (ids.empty()) return invalid(std::string{rules(kind).missing});
    // Every id is checked for permission and usage before anything is deleted, so a single refusal
    // leaves all of them in place.
    for (const auto& id : ids) {
        if (auto changeable = check_changeable(scope, kind, id); !changeable) return changeable;
        const std::string refusal = usage.refusal(scope.db, rules(kind).entry, scope.company_id, id);
        if (!refusal.empty()) return Refusal{"IN_USE", refusal};
    }
    for (const auto& id : ids) {
        // A party's tag and category links are removed before the party row itself.
        scope.db.run("DELETE FROM party_tag_links WHERE party_id = ?", id);
        scope.db.run("DELETE FROM party_category_links WHERE party_id = ?", id);
        scope.db.run("DELETE FROM parties WHERE id = ? AND company_id = ?", id, scope.company_id);
    }
    return done();
}

}  // namespace cloud::parties
