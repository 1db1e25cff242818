// The company's print services. Calls to the print relay run with no
// transaction open (check, call, record); device keys and verify codes
// pass from the check to the call only and are never answered.
#include <ctime>
#include <iomanip>
#include <sstream>

#include "cloud/actions/areas.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/list/query.hpp"
#include "cloud/list/run.hpp"
#include "cloud/printing/printers.hpp"
#include "cloud/printing/relay.hpp"

namespace cloud::actions {
namespace {

using nlohmann::json;

// Builds the INVALID_PARAM refusal used for a bad time range or a bad device id.
Refusal invalid(std::string message) { return Refusal{"INVALID_PARAM", std::move(message)}; }

// The query is built directly from printer_entity, the company id and the request, with no
// masterdata::list_query step.
json list_printers(Context& context) {
    const list::Query query{printing::printer_entity(), context.company_id(), context.data};
    return ok(list::answer(list::run(context.db, query), query));
}

// The record as the client may see it.
json visible(const printing::StoredPrinter& printer) {
    // device_key is left out, so getPrinter's record never carries the key even though the stored
    // printer holds it.
    return {{"_id", printer.id},
            {"name", printer.name},
            {"type", printer.type},
            {"serverUrl", printer.server_url},
            {"deviceId", printer.device_id},
            {"state", printer.state},
            {"disabled", printer.disabled}};
}

// Only these two kinds have a device the relay can be asked about. For any other kind, getPrinter
// answers an empty detail.
bool is_cloud_printer(std::string_view kind) { return kind == printing::cn_cloud_print || kind == printing::lk_cloud_print; }

// Carries device_key to the relay. This object only travels from a check step to its call step and
// is never put into a reply.
json device_of(const printing::StoredPrinter& printer) {
    return {{"kind", printer.type}, {"deviceId", printer.device_id}, {"deviceKey", printer.device_key}};
}

// Copies only the fields the screens show, so nothing else the relay says
// (a key it echoes, say) reaches the client.
json detail_of(const json& status) {
    json detail = json::object();
    for (const char* field : {"online", "status", "lastTaskTime"}) {
        if (status.is_object() && status.contains(field)) detail[field] = status[field];
    }
    return detail;
}

// A non-array answer yields an empty array, non-object entries are skipped, and each kept entry
// has only name, port and driver_name, null when missing.
json devices_of(const json& listed) {
    json devices = json::array();
    for (const auto& device : listed.is_array() ? listed : json::array()) {
        if (!device.is_object()) continue;
        devices.push_back({{"name", device.value("name", json{})},
                           {"port", device.value("port", json{})},
                           {"driver_name", device.value("driver_name", json{})}});
    }
    return devices;
}

// "YYYY-MM-DD HH:mm:ss" in local time.
std::optional<std::int64_t> local_time_ms(const std::string& text) {
    // Zero-initialised, so any field get_time leaves unset stays zero.
    std::tm parts{};
    std::istringstream input{text};
    input >> std::get_time(&parts, "%Y-%m-%d %H:%M:%S");
    if (input.fail()) return std::nullopt;
    // -1 leaves it to mktime to decide whether daylight saving applies at that local time.
    parts.tm_isdst = -1;
    // mktime gives seconds since the epoch, and multiplying by 1000 turns them into the
    // milliseconds print_tasks takes.
    return static_cast<std::int64_t>(std::mktime(&parts)) * 1000;
}

// The time window comes from the "data" object and the printer id from the top level. If either
// time fails to parse, the whole request is refused.
json printer_tasks(Context& context) {
    const auto window = object_field(context.data, "data");
    const auto from = local_time_ms(text_field(window, "startTime"));
    const auto to = local_time_ms(text_field(window, "endTime"));
    if (!from || !to) return failure(invalid("时间范围不正确"));
    return ok(printing::print_tasks(context.scope(), text_field(context.data, "printerId"), *from, *to));
}

// Save runs in three steps. check validates and returns a plan as JSON. call posts "bind" to the
// relay only when the plan asks for it, and then passes the plan on unchanged. record rebuilds a
// PrinterSave from that plan and writes it. A relay refusal stops the chain before anything is
// written.
PeerSteps save_steps(const PrinterPeers& peers) {
    return {.check =
                [peers](Context& context) {
                    const auto save = printing::check_save(context.scope(), text_field(context.data, "id"),
                                                           object_field(context.data, "data"), peers.keys);
                    return save ? ok(save->to_json()) : failure(save.refusal());
                },
            .call = [peers](const json& plan) -> Result<json> {
                // Without "bind", the relay is never called and the plan goes straight to record.
                if (!plan.value("bind", false)) return plan;
                const auto fields = object_field(plan, "fields");
                const auto bound = peers.relay.post(
                    "bind", {{"kind", fields["type"]}, {"deviceId", fields["deviceId"]}, {"verifyCode", plan["verifyCode"]}});
                if (!bound) return bound.refusal();
                return plan;
            },
            .record =
                [peers](Context& context, const json& plan) {
                    const auto saved = printing::write_save(context.scope(), printing::PrinterSave::from_json(plan), peers.keys);
                    return saved ? ok(*saved) : failure(saved.refusal());
                }};
}

// The check finds the printer and keeps its visible record. When the request's "data" sets detail,
// it also adds the device for a cloud printer, or an empty object for any other kind.
PeerSteps get_steps(const PrinterPeers& peers) {
    return {.check =
                [peers](Context& context) {
                    const auto printer = printing::find_printer(context.scope(), text_field(context.data, "printerId"), peers.keys);
                    if (!printer) return failure("NOT_FOUND", "打印机不存在");
                    json checked{{"record", visible(*printer)}};
                    if (flag_field(object_field(context.data, "data"), "detail")) {
                        checked["detail"] = is_cloud_printer(printer->type) ? device_of(*printer) : json::object();
                    }
                    return ok(checked);
                },
            .call = [peers](const json& checked) -> Result<json> {
                json record = checked["record"];
                if (!checked.contains("detail")) return record;
                // An empty detail marks a printer that is not a cloud printer. It is answered with
                // an empty detail and no relay call.
                if (checked["detail"].empty()) {
                    record["detail"] = json::object();
                    return record;
                }
                const auto status = peers.relay.post("status", checked["detail"]);
                if (!status) return status.refusal();
                // Only online, status and lastTaskTime are copied from the relay's status into the
                // reply.
                record["detail"] = detail_of(*status);
                return record;
            },
            .record = [](Context&, const json& record) { return ok(record); }};
}

// deviceId must be non-empty and at most 100 characters, and the kind is fixed to cn_cloud_print.
// The relay's answer is discarded, and the reply is a plain ok.
PeerSteps verify_code_steps(const PrinterPeers& peers) {
    return {.check =
                [](Context& context) {
                    const std::string device_id = text_field(object_field(context.data, "data"), "deviceId");
                    if (device_id.empty()) return failure(invalid("请先填写设备编号"));
                    // size() counts bytes, not characters. For example, 40 Chinese characters in
                    // UTF-8 take 120 bytes and are refused.
                    if (device_id.size() > 100) return failure(invalid("设备编号不能超过100个字符"));
                    return ok({{"kind", printing::cn_cloud_print}, {"deviceId", device_id}});
                },
            .call = [peers](const json& device) -> Result<json> {
                const auto sent = peers.relay.post("verify-code", device);
                if (!sent) return sent.refusal();
                return json{};
            },
            .record = [](Context&, const json&) { return ok(); }};
}

// Only lk_cloud_print printers can list devices. Any other kind is refused before the relay is
// called.
PeerSteps devices_steps(const PrinterPeers& peers) {
    return {.check =
                [peers](Context& context) {
                    const auto printer = printing::find_printer(context.scope(), text_field(context.data, "printerId"), peers.keys);
                    if (!printer) return failure("NOT_FOUND", "打印机不存在");
                    if (printer->type != printing::lk_cloud_print) return failure(invalid("该打印机不支持获取设备"));
                    return ok(device_of(*printer));
                },
            .call = [peers](const json& device) -> Result<json> {
                const auto listed = peers.relay.post("devices", device);
                if (!listed) return listed.refusal();
                return devices_of(*listed);
            },
            .record = [](Context&, const json& devices) { return ok(devices); }};
}

// check_print builds the relay payload, which is kept together with the printer id. call posts it,
// and record stores the task through record_print and answers a plain ok.
PeerSteps print_steps(const PrinterPeers& peers) {
    return {.check =
                [peers](Context& context) {
                    const std::string printer_id = text_field(context.data, "printerId");
                    const auto checked = printing::check_print(context.scope(), printer_id, object_field(context.data, "data"), peers.keys);
                    return checked ? ok({{"printerId", printer_id}, {"relay", *checked}}) : failure(checked.refusal());
                },
            .call = [peers](const json& checked) -> Result<json> {
                const auto printed = peers.relay.post("print", checked["relay"]);
                if (!printed) return printed.refusal();
                // The task fields are read from the payload that was sent, not from the relay's
                // answer. Only taskId, printType and totalDocumentCount are kept.
                const auto& task = checked["relay"]["task"];
                return json{
                    {"printerId", checked["printerId"]},
                    {"task",
                     {{"taskId", task["taskId"]}, {"printType", task["printType"]}, {"totalDocumentCount", task["totalDocumentCount"]}}}};
            },
            .record =
                [](Context& context, const json& printed) {
                    printing::record_print(context.scope(), printed["printerId"].get<std::string>(), printed["task"]);
                    return ok();
                }};
}

}  // namespace

// Every member may use the printer page: the route tree gives it to all.
void add_printer_actions(Registry& registry, const PrinterPeers& peers) {
    const std::string area = "system/printer/";
    registry.add({area + "listPrinter", Access::member, "", list_printers, Effect::reads});
    // savePrinter, getPrinter, getPrinterVerifyCode, getPrinterDevices and doPrint are built from
    // the step triples above. listPrinter, deletePrinter and getPrinterTasks are plain handlers.
    registry.add({.path = area + "savePrinter", .access = Access::member, .peer = save_steps(peers)});
    registry.add({area + "deletePrinter", Access::member, "", [](Context& context) {
                      return answer(printing::delete_printer(context.scope(), text_field(context.data, "printerId")));
                  }});
    registry.add({.path = area + "getPrinter", .access = Access::member, .peer = get_steps(peers)});
    registry.add({.path = area + "getPrinterVerifyCode", .access = Access::member, .peer = verify_code_steps(peers)});
    registry.add({.path = area + "getPrinterDevices", .access = Access::member, .peer = devices_steps(peers)});
    registry.add({area + "getPrinterTasks", Access::member, "", printer_tasks, Effect::reads});
    registry.add({.path = area + "doPrint", .access = Access::member, .peer = print_steps(peers)});
}

}  // namespace cloud::actions
