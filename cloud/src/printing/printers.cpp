/*
 * Manages a company's printers and checks the print jobs sent to them. check_save validates a save
 * request against the stored printer and returns a PrinterSave plan; the plan can pass through
 * JSON with to_json and from_json before write_save stores it. Device keys are sealed with the
 * given SecretBox on write and opened again by find_printer. check_print turns a stored printer
 * and a task into the payload a relay receives, and record_print and print_tasks keep and list a
 * log of sent jobs.
 */
#include "cloud/printing/printers.hpp"

#include <algorithm>
#include <array>

#include "cloud/crypto/random.hpp"
#include "cloud/identity/patterns.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/text.hpp"

namespace cloud::printing {
namespace {

// Only these five type values can be saved; check_fields refuses any other.
constexpr std::array<std::string_view, 5> addable_kinds{"cloud-trans", "cloud", "cn-print", cn_cloud_print, lk_cloud_print};

const list::Entity printers{
    .table = "printers",
    .columns = "id AS _id, name, type, server_url AS serverUrl, device_id AS deviceId, remark, state, disabled, create_time",
    .keyword_columns = {"name"},
    .state_column = "state",
    .default_order = "create_time ASC",
};

Refusal invalid(std::string message) { return Refusal{"INVALID_PARAM", std::move(message)}; }

// Each type gets its requirements from these three tests; for example, "cloud" needs a key and a
// device but no address.
bool has_key(std::string_view kind) { return kind == "cloud" || kind == lk_cloud_print; }
bool needs_address(std::string_view kind) { return kind == "cloud-trans" || kind == "cn-print"; }
bool needs_device(std::string_view kind) { return kind == "cloud" || kind == cn_cloud_print || kind == lk_cloud_print; }

// lk_cloud_print allows 64-character device ids and 32-character keys, and every other type allows
// 100 of each.
std::size_t device_id_limit(std::string_view kind) { return kind == lk_cloud_print ? 64 : 100; }
std::size_t device_key_limit(std::string_view kind) { return kind == lk_cloud_print ? 32 : 100; }

std::optional<std::string> too_long(std::string_view text, std::size_t limit, std::string_view label) {
    if (identity::character_count(text) <= limit) return std::nullopt;
    return std::string{label} + "不能超过" + std::to_string(limit) + "个字符";
}

// A missing or null state defaults to 1. Only JSON integers 0 or 1 pass, so a string "1" is
// refused.
std::optional<std::int64_t> state_of(const nlohmann::json& data) {
    const auto found = data.find("state");
    if (found == data.end() || found->is_null()) return 1;
    if (!found->is_number_integer()) return std::nullopt;
    const auto state = found->get<std::int64_t>();
    return state == 0 || state == 1 ? std::optional{state} : std::nullopt;
}

bool websocket_address(std::string_view url) { return url.starts_with("ws://") || url.starts_with("wss://"); }

// The rules every save meets whatever is stored.
std::optional<Refusal> check_fields(std::string_view kind, const std::string& name, const std::string& server_url,
                                    const std::string& device_id, const std::string& remark) {
    if (name.empty()) return invalid("请填写打印机名称");
    if (auto message = too_long(name, 20, "打印机名称")) return invalid(*message);
    if (std::find(addable_kinds.begin(), addable_kinds.end(), kind) == addable_kinds.end()) return invalid("打印机类型不正确");
    if (auto message = too_long(remark, 200, "备注")) return invalid(*message);
    if (!server_url.empty() && !websocket_address(server_url)) return invalid("服务地址须以 ws:// 或 wss:// 开头");
    if (auto message = too_long(server_url, 200, "服务地址")) return invalid(*message);
    if (needs_address(kind) && server_url.empty()) return invalid("请填写服务地址");
    if (auto message = too_long(device_id, device_id_limit(kind), "设备编号")) return invalid(*message);
    if (needs_device(kind) && device_id.empty()) return invalid("请填写设备编号");
    return std::nullopt;
}

}  // namespace

const list::Entity& printer_entity() { return printers; }

std::optional<StoredPrinter> find_printer(const Scope& scope, std::string_view id, const crypto::SecretBox& keys) {
    auto row = scope.db.query(
        "SELECT id, name, type, server_url, device_id, device_key_sealed, state, disabled FROM printers WHERE id = ? AND company_id = ?",
        id, scope.company_id);
    if (!row.next()) return std::nullopt;
    // A sealed key that does not open becomes an empty key instead of an error.
    return StoredPrinter{row.text(0),    row.text(1),        row.text(2),
                         row.text(3),    row.text(4),        keys.open(row.text(5)).value_or(std::string{}),
                         row.integer(6), row.integer(7) != 0};
}

nlohmann::json PrinterSave::to_json() const {
    return {{"id", id}, {"fields", fields}, {"deviceKey", device_key}, {"verifyCode", verify_code}, {"bind", bind}};
}

PrinterSave PrinterSave::from_json(const nlohmann::json& plan) {
    return {text_field(plan, "id"), object_field(plan, "fields"), text_field(plan, "deviceKey"), text_field(plan, "verifyCode"),
            flag_field(plan, "bind")};
}

// Name, address, device id and verify code are trimmed; the remark and device key are kept exactly
// as sent.
Result<PrinterSave> check_save(const Scope& scope, std::string_view id, const nlohmann::json& data, const crypto::SecretBox& keys) {
    const std::string kind = text_field(data, "type");
    const std::string name = trimmed(text_field(data, "name"));
    const std::string server_url = trimmed(text_field(data, "serverUrl"));
    const std::string device_id = trimmed(text_field(data, "deviceId"));
    const std::string remark = text_field(data, "remark");
    const std::string device_key = text_field(data, "deviceKey");
    const std::string verify_code = trimmed(text_field(data, "verifyCode"));
    if (auto refusal = check_fields(kind, name, server_url, device_id, remark)) return *refusal;
    const auto state = state_of(data);
    if (!state) return invalid("状态不正确");
    if (auto message = too_long(device_key, device_key_limit(kind), "设备密钥")) return invalid(*message);
    if (auto message = too_long(verify_code, 100, "验证码")) return invalid(*message);

    std::optional<StoredPrinter> stored;
    if (!id.empty()) {
        stored = find_printer(scope, id, keys);
        if (!stored) return Refusal{"NOT_FOUND", "打印机不存在"};
        if (stored->disabled) return Refusal{"FORBIDDEN", "该打印机不可修改"};
    }
    // The same device of the same kind keeps what it was bound with.
    const bool same_device = stored && stored->type == kind && stored->device_id == device_id;
    PrinterSave save{
        std::string{id},
        {{"name", name}, {"type", kind}, {"serverUrl", server_url}, {"deviceId", device_id}, {"remark", remark}, {"state", *state}}};
    if (has_key(kind)) {
        // A blank key on the same device keeps the stored key, while a changed device needs the
        // key sent again.
        save.device_key = device_key.empty() && same_device ? stored->device_key : device_key;
        if (save.device_key.empty()) return invalid("请填写设备密钥");
    }
    // A cn_cloud_print whose device is new or changed needs a verify code, and the plan is marked
    // for binding.
    if (kind == cn_cloud_print && !same_device) {
        if (verify_code.empty()) return invalid("请填写验证码");
        save.verify_code = verify_code;
        save.bind = true;
    }
    return save;
}

Result<std::string> write_save(const Scope& scope, const PrinterSave& save, const crypto::SecretBox& keys) {
    const auto& f = save.fields;
    // The key is sealed even when it is empty, as it is for types without a key.
    const std::string sealed = keys.seal(save.device_key);
    if (save.id.empty()) {
        const std::string id = crypto::new_id();
        // A new printer is stored with disabled left to the table's default.
        scope.db.run(
            "INSERT INTO printers (id, company_id, name, type, server_url, device_id, device_key_sealed, remark, state, create_uid, "
            "create_time, update_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            id, scope.company_id, f["name"].get<std::string>(), f["type"].get<std::string>(), f["serverUrl"].get<std::string>(),
            f["deviceId"].get<std::string>(), sealed, f["remark"].get<std::string>(), f["state"].get<std::int64_t>(), scope.user_id,
            scope.now_ms, scope.now_ms);
        return id;
    }
    // Changed or disabled while the relay was asked: the record is refused as it now stands.
    const int changed = scope.db.run(
        "UPDATE printers SET name = ?, type = ?, server_url = ?, device_id = ?, device_key_sealed = ?, remark = ?, state = ?, "
        "update_time = ? WHERE id = ? AND company_id = ? AND disabled = 0",
        f["name"].get<std::string>(), f["type"].get<std::string>(), f["serverUrl"].get<std::string>(), f["deviceId"].get<std::string>(),
        sealed, f["remark"].get<std::string>(), f["state"].get<std::int64_t>(), scope.now_ms, save.id, scope.company_id);
    if (changed == 0) return Refusal{"NOT_FOUND", "打印机不存在"};
    return save.id;
}

Outcome delete_printer(const Scope& scope, std::string_view id) {
    // A disabled printer cannot be deleted, matching the refusal to edit it in check_save.
    auto row = scope.db.query("SELECT disabled FROM printers WHERE id = ? AND company_id = ?", id, scope.company_id);
    if (!row.next()) return Refusal{"NOT_FOUND", "打印机不存在"};
    if (row.integer(0) != 0) return Refusal{"FORBIDDEN", "该打印机不可删除"};
    scope.db.run("DELETE FROM printers WHERE id = ? AND company_id = ?", id, scope.company_id);
    return done();
}

Result<nlohmann::json> check_print(const Scope& scope, std::string_view printer_id, const nlohmann::json& task,
                                   const crypto::SecretBox& keys) {
    const auto printer = find_printer(scope, printer_id, keys);
    if (!printer) return Refusal{"NOT_FOUND", "打印机不存在"};
    // Only enabled printers of the two cloud print types accept jobs, checked before the task
    // itself.
    if (printer->state != 1) return Refusal{"FORBIDDEN", "打印机已禁用"};
    if (printer->type != cn_cloud_print && printer->type != lk_cloud_print) return invalid("该打印机不支持云打印");
    if (!task.is_object()) return invalid("打印任务不正确");
    const std::string task_id = text_field(task, "taskId");
    // Task ids must start with "job-" and be at most 64 bytes long.
    if (!task_id.starts_with("job-") || task_id.size() > 64) return invalid("打印任务编号不正确");
    const std::string print_type = text_field(task, "printType");
    // imagePrint is allowed on both types, while templatePrint is allowed only on cn_cloud_print.
    if (print_type != "imagePrint" && !(print_type == "templatePrint" && printer->type == cn_cloud_print)) {
        return invalid("打印类型不正确");
    }
    const auto documents = task.find("documents");
    if (documents == task.end() || !documents->is_array() || documents->empty()) return invalid("打印内容不能为空");
    const auto count = task.find("totalDocumentCount");
    // totalDocumentCount must be a JSON integer equal to the number of documents sent.
    if (count == task.end() || !count->is_number_integer() || count->get<std::int64_t>() != static_cast<std::int64_t>(documents->size())) {
        return invalid("打印页数不正确");
    }
    const std::string named_device = text_field(task, "deviceId");
    if (printer->type == cn_cloud_print && !named_device.empty() && named_device != printer->device_id) {
        return invalid("打印设备不正确");
    }
    // The relayed task is rebuilt from checked fields only, always starting at document 1, so
    // extra fields in the request are not forwarded.
    nlohmann::json relayed{{"taskId", task_id},
                           {"printType", print_type},
                           {"firstDocumentNumber", 1},
                           {"totalDocumentCount", documents->size()},
                           {"documents", *documents}};
    if (printer->type == lk_cloud_print) {
        const auto options = object_field(task, "options");
        // For lk_cloud_print only devicePort and driverName are passed on, plus the options'
        // deviceId renamed to printer when it is not empty.
        relayed["options"] = {{"devicePort", options.value("devicePort", nlohmann::json{})},
                              {"driverName", options.value("driverName", nlohmann::json{})}};
        if (const auto printer_name = text_field(options, "deviceId"); !printer_name.empty()) relayed["options"]["printer"] = printer_name;
    }
    // The stored device id and the opened key go with the task, so the request never supplies the
    // printer's credentials.
    return nlohmann::json{{"kind", printer->type}, {"deviceId", printer->device_id}, {"deviceKey", printer->device_key}, {"task", relayed}};
}

void record_print(const Scope& scope, std::string_view printer_id, const nlohmann::json& task) {
    // The log entry takes the task's own taskId and printType, and a document count that defaults
    // to 0 when absent.
    scope.db.run(
        "INSERT INTO print_tasks (id, company_id, printer_id, task_id, print_type, document_count, create_uid, create_time) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        crypto::new_id(), scope.company_id, printer_id, text_field(task, "taskId"), text_field(task, "printType"),
        task.value("totalDocumentCount", std::int64_t{0}), scope.user_id, scope.now_ms);
}

nlohmann::json print_tasks(const Scope& scope, std::string_view printer_id, std::int64_t from_ms, std::int64_t to_ms) {
    // BETWEEN includes both ends of the window; tasks are listed oldest first.
    auto rows = scope.db.query(
        "SELECT task_id, print_type, document_count, create_time FROM print_tasks WHERE company_id = ? AND printer_id = ? "
        "AND create_time BETWEEN ? AND ? ORDER BY create_time",
        scope.company_id, printer_id, from_ms, to_ms);
    auto tasks = nlohmann::json::array();
    while (rows.next()) {
        tasks.push_back(
            {{"taskId", rows.text(0)}, {"printType", rows.text(1)}, {"documentCount", rows.integer(2)}, {"createTime", rows.integer(3)}});
    }
    return tasks;
}

}  // namespace cloud::printing
