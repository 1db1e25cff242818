/*
 * Lists, checks, saves, deletes and finds a company's express templates. Each template pairs a
 * carrier, a waybill template chosen from the platform, an optional sender address and printer,
 * and a state. template_entity describes the query that list_templates and find_template share,
 * and both pass their rows through with_channels to attach the carrier's saved channel from the
 * deliver settings. save_template runs read_template first, then inserts under a new id when id is
 * empty or updates the company's row otherwise.
 */
#include "cloud/deliver/express_templates.hpp"

#include "cloud/crypto/random.hpp"
#include "cloud/deliver/deliver_data.hpp"
#include "cloud/deliver/deliver_settings.hpp"
#include "cloud/domain/document_fields.hpp"
#include "cloud/json/wire_values.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/run.hpp"
#include "cloud/text.hpp"

namespace cloud::deliver {
namespace {

using nlohmann::json;

// The sender's contact and address text come from the address as it is now.
constexpr std::string_view columns =
    "t.id AS _id, t.name, t.cp_code, t.cp_name, t.waybill_type, t.waybill, t.sender_id, "
    "ifnull(a.contact || ' ' || a.addressfull, '') AS sender_address, t.printer_id, t.printer_name, "
    "t.printer_device_id AS printer_deviceId, t.channel_id, t.state, t.remark, t.create_time";

// Query description for list::run: waybill comes back parsed as JSON, keyword search covers the
// template and carrier names, and the default order is oldest first with id breaking ties.
const list::Entity template_entity{
    .table = "express_templates t",
    .company_column = "t.company_id",
    .joins = {{"sender_addresses a", "a.id = t.sender_id", "a.company_id"}},
    .columns = columns,
    .json_columns = {"waybill"},
    .keyword_columns = {"t.name", "t.cp_name"},
    .state_column = "t.state",
    .default_order = "t.create_time ASC, t.id",
};

Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }

// The carrier's channel account, without its secrets; empty when none.
json channel_of(const Scope& scope, const std::string& cp_code) {
    // Reads the saved settings on each call, so the channel reflects the settings as they are now,
    // not as at save time.
    for (const auto& channel : saved_channels(scope)) {
        if (text_field(channel, "code") == cp_code) return channel;
    }
    return json::object();
}

// Each row does its own settings lookup; a carrier without a saved channel gets an empty object.
json with_channels(const Scope& scope, json rows) {
    for (auto& row : rows) row["channel"] = channel_of(scope, row["cp_code"].get<std::string>());
    return rows;
}

// The printer's name: a cn-print or cn-cloud-print record of the company, or the component's default.
std::optional<std::string> printer_name(const Scope& scope, const std::string& printer_id) {
    // The component default has no printer record, so it is named without a query.
    if (printer_id == component_default_printer) return std::string{"默认打印机"};
    // Only this company's printers of the two named types qualify; any other id, like one that
    // does not exist, gives nullopt.
    auto row = scope.db.query("SELECT name FROM printers WHERE id = ? AND company_id = ? AND type IN ('cn-print', 'cn-cloud-print')",
                              printer_id, scope.company_id);
    if (!row.next()) return std::nullopt;
    return row.text(0);
}

struct TemplateFields {
    std::string name, cp_code, cp_name, waybill_type, sender_id, printer_id, printer_name, printer_device_id, channel_id, remark;
    json waybill;
    std::int64_t state = 1;
};

// Checks run in order and return the first refusal, so only one problem is reported at a time.
Result<TemplateFields> read_template(const Scope& scope, const json& data) {
    TemplateFields f;
    f.name = trimmed(text_field(data, "name"));
    if (f.name.empty()) return invalid("请输入模板名称");
    if (auto checked = check_text(f.name, "模板名称", 100); !checked) return checked.refusal();
    f.cp_code = trimmed(text_field(data, "cp_code"));
    const auto carrier = carrier_name(f.cp_code);
    if (!carrier) return invalid("请选择快递公司");
    f.cp_name = *carrier;
    // The waybill is reduced to its _id and name, and the _id is also stored as waybill_type.
    const auto waybill = object_field(data, "waybill");
    const auto waybill_id = text_field(waybill, "_id");
    const auto waybill_name = text_field(waybill, "name");
    if (waybill_id.empty()) return invalid("请选择面单模板");
    if (waybill_id.size() > 100) return invalid("面单模板不正确");
    if (auto checked = check_text(waybill_name, "面单模板名称", 100); !checked) return checked.refusal();
    f.waybill = {{"_id", waybill_id}, {"name", waybill_name}};
    f.waybill_type = waybill_id;
    f.sender_id = trimmed(text_field(data, "sender_id"));
    // An empty sender_id is allowed; a non-empty one must be an address of this company.
    if (!f.sender_id.empty() &&
        !scope.db.query("SELECT 1 FROM sender_addresses WHERE id = ? AND company_id = ?", f.sender_id, scope.company_id).next()) {
        return invalid("寄件地址不存在");
    }
    f.printer_id = trimmed(text_field(data, "printer_id"));
    if (!f.printer_id.empty()) {
        const auto name = printer_name(scope, f.printer_id);
        if (!name) return invalid("面单打印仅支持菜鸟打印组件或菜鸟云打印机");
        f.printer_name = *name;
        // The device is read only when a printer is chosen; without one, printer name and device
        // stay empty.
        f.printer_device_id = trimmed(text_field(data, "printer_deviceId"));
        if (auto checked = check_text(f.printer_device_id, "打印设备", 200); !checked) return checked.refusal();
    }
    // Holds the carrier code when the deliver settings have a channel for it, else empty; it is
    // fixed when saved and does not follow later settings changes.
    f.channel_id = channel_of(scope, f.cp_code).empty() ? "" : f.cp_code;
    f.remark = text_field(data, "remark");
    if (auto checked = check_text(f.remark, "备注说明", 200); !checked) return checked.refusal();
    // A missing state means enabled (1); a present one must be an integer 0 or 1.
    const auto state = data.contains("state") ? integer_value(data["state"]) : std::optional<std::int64_t>{1};
    if (!state || (*state != 0 && *state != 1)) return invalid("状态不正确");
    f.state = *state;
    return f;
}

}  // namespace

json list_templates(const Scope& scope, const json& request) {
    const list::Query query{template_entity, scope.company_id, request};
    auto result = list::run(scope.db, query);
    result.rows = with_channels(scope, std::move(result.rows));
    return list::answer(result, query);
}

Result<std::string> save_template(const Scope& scope, std::string_view id, const json& data) {
    auto fields = read_template(scope, data);
    if (!fields) return fields.refusal();
    const auto& f = *fields;
    if (id.empty()) {
        // The caller gets the new id back to address the template later.
        const std::string new_id = crypto::new_id();
        scope.db.run(
            "INSERT INTO express_templates (id, company_id, name, cp_code, cp_name, waybill_type, waybill, sender_id, printer_id, "
            "printer_name, printer_device_id, channel_id, state, remark, create_time, update_time) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            new_id, scope.company_id, f.name, f.cp_code, f.cp_name, f.waybill_type, f.waybill.dump(), f.sender_id, f.printer_id,
            f.printer_name, f.printer_device_id, f.channel_id, f.state, f.remark, scope.now_ms, scope.now_ms);
        return new_id;
    }
    const int changed = scope.db.run(
        "UPDATE express_templates SET name = ?, cp_code = ?, cp_name = ?, waybill_type = ?, waybill = ?, sender_id = ?, printer_id = ?, "
        "printer_name = ?, printer_device_id = ?, channel_id = ?, state = ?, remark = ?, update_time = ? WHERE id = ? AND company_id = ?",
        f.name, f.cp_code, f.cp_name, f.waybill_type, f.waybill.dump(), f.sender_id, f.printer_id, f.printer_name, f.printer_device_id,
        f.channel_id, f.state, f.remark, scope.now_ms, id, scope.company_id);
    // No row for this id in this company, so another company's template can never be updated.
    if (changed == 0) return Refusal{"NOT_FOUND", "快递模板不存在"};
    return std::string{id};
}

Outcome delete_template(const Scope& scope, std::string_view id) {
    // Scoped by company, so an id of another company counts as not found.
    if (scope.db.run("DELETE FROM express_templates WHERE id = ? AND company_id = ?", id, scope.company_id) == 0) {
        return Refusal{"NOT_FOUND", "快递模板不存在"};
    }
    return done();
}

std::optional<json> find_template(const Scope& scope, std::string_view id) {
    // Uses the same entity as the list with only an id condition added, so a found template has
    // the same columns and channel as a listed one.
    list::Query query{template_entity, scope.company_id, json::object()};
    query.where("t.id = ?", {std::string{id}});
    auto rows = with_channels(scope, list::run(scope.db, query).rows);
    if (rows.empty()) return std::nullopt;
    return rows[0];
}

}  // namespace cloud::deliver
