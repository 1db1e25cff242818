// The company's print services: the rules of each kind, the relay steps
// and the device keys that never leave the cloud.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <future>
#include <latch>
#include <mutex>
#include <sstream>

#include "cloud/crypto/secret_box.hpp"
#include "cloud/printing/relay.hpp"
#include "cloud_fixture.hpp"

namespace cloud::actions {
namespace {

using nlohmann::json;

// Device keys for the tests. Later checks search every action answer and every data file for these
// exact strings, so they must stay distinctive.
constexpr const char* lk_key = "LK-SECRET-KEY-0042";
constexpr const char* cloud_key = "SN-SECRET-KEY-7777";

// Records what it is sent; a cn device binds only with the code it printed.
class RecordingRelay : public printing::Relay {
public:
    // When block is set, the call signals entered and then waits on release before taking the
    // lock, so a test can hold exactly one call inside the relay while other actions run.
    Result<json> post(std::string_view operation, const json& body) override {
        if (block) {
            entered.count_down();
            release.wait();
        }
        std::lock_guard lock{mutex};
        calls.push_back({std::string{operation}, body});
        // A set refusal makes every operation fail after it has been recorded, so a test can still
        // count attempts the relay turned down.
        if (!refusal.empty()) return Refusal{"PRINT_RELAY_FAILED", refusal};
        // Binding succeeds only with the code 246810; a missing or different code gives a refusal
        // whose message the save action is expected to pass on.
        if (operation == "bind" && body.value("verifyCode", "") != "246810") return Refusal{"PRINT_RELAY_FAILED", "验证码错误"};
        // The status answer echoes the deviceKey it was sent, which lets a test notice if the key
        // flows from a relay answer into a cloud answer.
        if (operation == "status") return json{{"online", true}, {"status", "idle"}, {"lastTaskTime", 5}, {"deviceKey", body["deviceKey"]}};
        // The device list carries an extra secret field that the listing action is expected to
        // drop.
        if (operation == "devices") return json::array({{{"name", "LK-1"}, {"port", 1}, {"driver_name", "drv"}, {"secret", "x"}}});
        return json::object();
    }
    // Every call in arrival order as (operation, body); tests read the last entry or compare the
    // size before and after an action.
    std::vector<std::pair<std::string, json>> calls;
    std::string refusal;
    bool block = false;
    std::latch entered{1};
    std::latch release{1};
    std::mutex mutex;
};

// Registers the printer actions against a RecordingRelay and a SecretBox, and signs in one owner
// whose company every helper acts for.
class PrinterActionsTest : public testing::CloudFixture {
protected:
    // The box reads or creates sealing.key in the fixture's data directory; relay is default-built
    // before this body runs, so both exist when add_printer_actions receives them.
    PrinterActionsTest() : keys{crypto::SecretBox::from_key_file(data_dir / "sealing.key")} {
        add_printer_actions(registry, {relay, keys});
        owner = make_user("printowner");
    }

    json as_owner(const std::string& action, const json& data) { return act(action, data, owner.token, owner.company_id); }

    // Wraps a form in the savePrinter request; an empty id saves a new printer and any other id
    // edits that printer.
    json save(json form, const std::string& id = "") {
        return as_owner("system/printer/savePrinter", {{"data", std::move(form)}, {"id", id}, {"version", "v2"}});
    }

    // Expects success and returns the answer's data as the printer id, or "" when data is not a
    // string.
    std::string save_ok(const json& form, const std::string& id = "") {
        const auto answer = save(form, id);
        EXPECT_EQ(answer["code"], 0) << answer.dump();
        return answer["data"].is_string() ? answer["data"].get<std::string>() : "";
    }

    json print(const std::string& printer_id, json task) {
        return as_owner("system/printer/doPrint", {{"printerId", printer_id}, {"data", std::move(task)}});
    }

    // A valid lk-cloud-print form, enabled with state 1, which the key-leak and kind-change tests
    // edit.
    static json lk_form() {
        return {{"name", "链科"}, {"type", "lk-cloud-print"}, {"deviceId", "LK1"}, {"deviceKey", lk_key}, {"state", 1}};
    }
    // A one-document image task that the lk printer accepts; its options use deviceId, devicePort
    // and driverName, and the relay later receives deviceId under the name printer.
    static json page_task(const std::string& print_type = "imagePrint") {
        return {{"taskId", "job-1f0e4c2a-0000-4000-8000-000000000001"},
                {"printType", print_type},
                {"firstDocumentNumber", 1},
                {"totalDocumentCount", 1},
                {"documents", json::array({{{"documentID", 1}, {"content", "iVBOR"}}})},
                {"options", {{"deviceId", "LK-1"}, {"devicePort", 1}, {"driverName", "drv"}}}};
    }

    const std::vector<std::pair<std::string, json>>& relay_calls() { return relay.calls; }

    RecordingRelay relay;
    crypto::SecretBox keys;
    testing::SignedInUser owner;
};

// Each save stands alone, so a refused form adds no row and each saved one adds exactly one.
TEST_F(PrinterActionsTest, EachKindNeedsWhatItCannotWorkWithout) {
    struct Case {
        json form;
        // An expected refusal message; empty means the form must save with code 0.
        std::string message;  // empty: saved
    };
    // The name of 21 characters fails while 20 is the limit, so lengths are counted in characters
    // rather than in the bytes of the UTF-8 text; device id 65, key 33 and remark 201 sit one
    // above their limits.
    const std::vector<Case> cases{
        {{{"name", "中转"}, {"type", "cloud-trans"}, {"serverUrl", "wss://relay.example"}, {"deviceId", "1001"}}, ""},
        {{{"name", "中转"}, {"type", "cloud-trans"}, {"deviceId", "1001"}}, "请填写服务地址"},
        {{{"name", "中转"}, {"type", "cloud-trans"}, {"serverUrl", "http://relay.example"}}, "服务地址须以 ws:// 或 wss:// 开头"},
        {{{"name", "菜鸟"}, {"type", "cn-print"}, {"serverUrl", "ws://localhost:13528"}}, ""},
        {{{"name", "4G"}, {"type", "cloud"}, {"deviceId", "SN1"}, {"deviceKey", cloud_key}}, ""},
        {{{"name", "4G"}, {"type", "cloud"}, {"deviceId", "SN1"}}, "请填写设备密钥"},
        {{{"name", "4G"}, {"type", "cloud"}, {"deviceKey", cloud_key}}, "请填写设备编号"},
        {{{"name", "链科"}, {"type", "lk-cloud-print"}, {"deviceId", std::string(65, 'a')}, {"deviceKey", "k"}},
         "设备编号不能超过64个字符"},
        {{{"name", "链科"}, {"type", "lk-cloud-print"}, {"deviceId", "a"}, {"deviceKey", std::string(33, 'k')}},
         "设备密钥不能超过32个字符"},
        {{{"name", "云盒"}, {"type", "cn-cloud-print"}, {"deviceId", "A1"}}, "请填写验证码"},
        {{{"name", "云盒"}, {"type", "cn-cloud-print"}, {"deviceId", "A1"}, {"verifyCode", "000000"}}, "验证码错误"},
        {{{"name", "云盒"}, {"type", "cn-cloud-print"}, {"deviceId", "A1"}, {"verifyCode", "246810"}}, ""},
        {{{"name", "本机"}, {"type", "local"}, {"serverUrl", "ws://localhost:17521"}}, "打印机类型不正确"},
        {{{"name", "默认"}, {"type", "default"}}, "打印机类型不正确"},
        {{{"name", "   "}, {"type", "cn-print"}, {"serverUrl", "ws://localhost:13528"}}, "请填写打印机名称"},
        {{{"name", "一二三四五六七八九十一二三四五六七八九十一"}, {"type", "cn-print"}, {"serverUrl", "ws://x"}},
         "打印机名称不能超过20个字符"},
        {{{"name", "菜鸟"}, {"type", "cn-print"}, {"serverUrl", "ws://x"}, {"remark", std::string(201, 'r')}}, "备注不能超过200个字符"},
        {{{"name", "菜鸟"}, {"type", "cn-print"}, {"serverUrl", "ws://x"}, {"state", 2}}, "状态不正确"},
    };
    // On a refused form only the message is compared, so the code it carries is left free.
    for (const auto& [form, message] : cases) {
        const auto answer = save(form);
        if (message.empty())
            EXPECT_EQ(answer["code"], 0) << form.dump() << answer.dump();
        else
            EXPECT_EQ(answer.value("message", ""), message) << form.dump();
    }
    // Four forms save: the cloud-trans one with a wss address, the cn-print one, the cloud one
    // with id and key, and the cn-cloud-print one with the right code.
    EXPECT_EQ(count("SELECT COUNT(*) FROM printers"), 4);
}

// Binding through the relay happens on creation and again only when the device id changes; a plain
// rename with an empty code is accepted.
TEST_F(PrinterActionsTest, ACodeIsAskedForOnlyWhenTheDeviceChanges) {
    json form{{"name", "云盒"}, {"type", "cn-cloud-print"}, {"deviceId", "A1"}, {"verifyCode", "246810"}};
    const auto id = save_ok(form);
    // The bind body carries the kind, the device id and the code, and nothing else.
    EXPECT_EQ(relay_calls().back().second, (json{{"kind", "cn-cloud-print"}, {"deviceId", "A1"}, {"verifyCode", "246810"}}));
    const auto binds = relay_calls().size();
    // An empty code on an edit of the same device must not trigger a bind, as checked by the
    // unchanged call count.
    form["verifyCode"] = "";
    form["name"] = "前台云盒";
    save_ok(form, id);
    EXPECT_EQ(relay_calls().size(), binds) << "the same device is not bound again";
    // A new device id makes the code required again even though the printer already exists.
    form["deviceId"] = "B2";
    EXPECT_EQ(save(form, id)["message"], "请填写验证码");
    // Asking for a code sends the verify-code operation with kind and device id, and answers with
    // code 0 when the relay answers.
    EXPECT_EQ(as_owner("system/printer/getPrinterVerifyCode", {{"data", {{"deviceId", "B2"}}}})["code"], 0);
    EXPECT_EQ(relay_calls().back(), (std::pair<std::string, json>{"verify-code", {{"kind", "cn-cloud-print"}, {"deviceId", "B2"}}}));
    // Without a device id the request is refused before reaching the relay.
    EXPECT_EQ(as_owner("system/printer/getPrinterVerifyCode", {{"data", json::object()}})["message"], "请先填写设备编号");
}

// Keys are sealed at rest and stripped from every answer, including answers built from relay
// replies that carry them.
TEST_F(PrinterActionsTest, NoAnswerNorTheDatabaseFileHoldsAKey) {
    const auto lk = save_ok(lk_form());
    const auto sn = save_ok({{"name", "4G"}, {"type", "cloud"}, {"deviceId", "SN1"}, {"deviceKey", cloud_key}});
    // An edit that sends an empty deviceKey keeps the stored key, which the print at the end
    // proves by sending the original key to the relay.
    save_ok({{"name", "链科二"}, {"type", "lk-cloud-print"}, {"deviceId", "LK1"}, {"deviceKey", ""}, {"state", 1}}, lk);
    std::string answers;
    // Covers both list forms, detail with and without status, the device list and a print, so each
    // path that could echo a key is exercised.
    for (const auto& [action, data] : std::vector<std::pair<std::string, json>>{
             {"system/printer/listPrinter", json::object()},
             {"system/printer/listPrinter", {{"pageNo", 1}, {"pageSize", 10}, {"keyword", "链"}}},
             {"system/printer/getPrinter", {{"printerId", lk}, {"data", {{"detail", true}}}}},
             {"system/printer/getPrinter", {{"printerId", sn}}},
             {"system/printer/getPrinterDevices", {{"printerId", lk}}},
             {"system/printer/doPrint", {{"printerId", lk}, {"data", page_task()}}},
         }) {
        const auto answer = as_owner(action, data);
        EXPECT_EQ(answer["code"], 0) << action << answer.dump();
        answers += answer.dump();
    }
    // Besides both keys, the field names deviceKey and verifyCode must be absent from every
    // answer.
    for (const auto* key : {lk_key, cloud_key, "deviceKey", "verifyCode"}) EXPECT_EQ(answers.find(key), std::string::npos) << key;
    // The status detail keeps online, status and lastTaskTime while the echoed deviceKey is gone.
    EXPECT_NE(answers.find(R"("detail":{"lastTaskTime":5,"online":true,"status":"idle"})"), std::string::npos) << answers;
    // The device list keeps name, port and driver_name and loses the relay's secret field.
    EXPECT_NE(answers.find(R"([{"driver_name":"drv","name":"LK-1","port":1}])"), std::string::npos) << answers;

    // The last relay call is the print from doPrint, the final action in the list.
    const auto& [operation, sent] = relay_calls().back();
    EXPECT_EQ(operation, "print");
    EXPECT_EQ(sent["deviceKey"], lk_key) << "an edit without the key keeps it";
    // The relay receives deviceId renamed to printer with the port and driver unchanged.
    EXPECT_EQ(sent["task"]["options"], (json{{"printer", "LK-1"}, {"devicePort", 1}, {"driverName", "drv"}}));

    // The store is released before its files are read and reopened on the same database path
    // afterwards, so the fixture has a store again.
    store.reset();
    for (const auto& file : std::filesystem::directory_iterator(data_dir)) {
        // sealing.key holds the box's own key; every other file in the data directory must hold
        // neither device key in plain text.
        if (file.path().filename() == "sealing.key") continue;
        std::ifstream in{file.path(), std::ios::binary};
        const std::string bytes{std::istreambuf_iterator<char>{in}, {}};
        for (const auto* key : {lk_key, cloud_key}) EXPECT_EQ(bytes.find(key), std::string::npos) << file.path();
    }
    store = std::make_unique<db::Store>((data_dir / "cloud.sqlite3").string());
}

// Switching to a kind without a key clears the sealed key, so a later switch back cannot reuse it
// and asks for one.
TEST_F(PrinterActionsTest, AChangeOfKindDropsTheKey) {
    const auto id = save_ok(lk_form());
    save_ok({{"name", "菜鸟"}, {"type", "cn-print"}, {"serverUrl", "ws://localhost:13528"}}, id);
    EXPECT_EQ(count("SELECT COUNT(*) FROM printers WHERE device_key_sealed <> ''"), 0);
    auto back = lk_form();
    back["deviceKey"] = "";
    EXPECT_EQ(save(back, id)["message"], "请填写设备密钥");
}

// Refusals are checked for the printer's state and kind, the print type it allows, and the shape
// and device of the task.
TEST_F(PrinterActionsTest, PrintingChecksThePrinterAndTheTask) {
    const auto lk = save_ok(lk_form());
    const auto cn = save_ok({{"name", "云盒"}, {"type", "cn-cloud-print"}, {"deviceId", "A1"}, {"verifyCode", "246810"}});
    // A disabled printer, state 0, used only to be refused.
    const auto off = save_ok({{"name", "停用"}, {"type", "lk-cloud-print"}, {"deviceId", "L2"}, {"deviceKey", "k"}, {"state", 0}});
    const auto trans = save_ok({{"name", "中转"}, {"type", "cloud-trans"}, {"serverUrl", "wss://r"}});
    auto empty = page_task();
    empty["documents"] = json::array();
    auto miscounted = page_task();
    // Two documents claimed while only one is sent.
    miscounted["totalDocumentCount"] = 2;
    auto other_device = page_task();
    // The cn-cloud-print printer was bound to A1, so a task naming ZZ is refused.
    other_device["deviceId"] = "ZZ";
    auto bad_id = page_task();
    // A task id outside the job-UUID shape of page_task.
    bad_id["taskId"] = "job_1_1";
    const std::vector<std::tuple<std::string, json, std::string>> refused{
        {off, page_task(), "打印机已禁用"},
        {trans, page_task(), "该打印机不支持云打印"},
        {lk, page_task("templatePrint"), "打印类型不正确"},
        {lk, empty, "打印内容不能为空"},
        {lk, miscounted, "打印页数不正确"},
        {lk, bad_id, "打印任务编号不正确"},
        {cn, other_device, "打印设备不正确"},
        {"nope", page_task(), "打印机不存在"},
    };
    const auto relayed = relay_calls().size();
    for (const auto& [printer, task, message] : refused) EXPECT_EQ(print(printer, task)["message"], message) << message;
    // No refused print reaches the relay, so every check runs before the relay is called.
    EXPECT_EQ(relay_calls().size(), relayed);

    auto waybill = page_task("templatePrint");
    // cn-cloud-print accepts templatePrint when the task names the bound device.
    waybill["deviceId"] = "A1";
    EXPECT_EQ(print(cn, waybill)["code"], 0);
    EXPECT_EQ(relay_calls().back().second["deviceId"], "A1");
    // A relay refusal is passed on as the action's message.
    relay.refusal = "打印机离线";
    EXPECT_EQ(print(cn, waybill)["message"], "打印机离线");
    // The wide time range takes in every task the printer logged.
    const auto tasks = as_owner("system/printer/getPrinterTasks",
                                {{"printerId", cn}, {"data", {{"startTime", "2000-01-01 00:00:00"}, {"endTime", "2100-01-01 00:00:00"}}}});
    // Only the first waybill print is logged; the one the relay refused is not.
    ASSERT_EQ(tasks["data"].size(), 1u) << "a refused job is not logged";
    EXPECT_EQ(tasks["data"][0]["printType"], "templatePrint");
}

// Every printer action run as a member of another company treats the printer as absent, and acting
// on a company one does not belong to fails the membership check.
TEST_F(PrinterActionsTest, AnotherCompanyNeitherSeesNorUsesThePrinter) {
    const auto lk = save_ok(lk_form());
    const auto other = make_user("otherowner");
    const auto as_other = [&](const std::string& action, const json& data) { return act(action, data, other.token, other.company_id); };
    EXPECT_EQ(as_other("system/printer/listPrinter", json::object())["data"], json::array());
    EXPECT_EQ(as_other("system/printer/getPrinter", {{"printerId", lk}})["message"], "打印机不存在");
    EXPECT_EQ(as_other("system/printer/doPrint", {{"printerId", lk}, {"data", page_task()}})["message"], "打印机不存在");
    EXPECT_EQ(as_other("system/printer/deletePrinter", {{"printerId", lk}})["message"], "打印机不存在");
    // An edit by id from another company is refused rather than creating a copy, as the final
    // count of one row confirms.
    EXPECT_EQ(as_other("system/printer/savePrinter", {{"id", lk}, {"data", lk_form()}})["message"], "打印机不存在");
    // Another user's token with the owner's company id fails membership before any printer lookup.
    EXPECT_EQ(act("system/printer/listPrinter", json::object(), other.token, owner.company_id)["code"], "uni-id-company-member-failed");
    EXPECT_EQ(count("SELECT COUNT(*) FROM printers"), 1);
}

// A printer whose disabled column is set cannot be edited or deleted; clearing the flag allows the
// delete again.
TEST_F(PrinterActionsTest, ADisabledRowIsNeitherSavedNorDeleted) {
    const auto id = save_ok(lk_form());
    // Each transaction commits only when exactly one row changed.
    store->transaction([&](db::Connection& db) { return db.run("UPDATE printers SET disabled = 1 WHERE id = ?", id) == 1; });
    EXPECT_EQ(save(lk_form(), id)["message"], "该打印机不可修改");
    EXPECT_EQ(as_owner("system/printer/deletePrinter", {{"printerId", id}})["message"], "该打印机不可删除");
    store->transaction([&](db::Connection& db) { return db.run("UPDATE printers SET disabled = 0 WHERE id = ?", id) == 1; });
    EXPECT_EQ(as_owner("system/printer/deletePrinter", {{"printerId", id}})["code"], 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM printers"), 0);
}

// A print held inside the relay must not keep a save and a list from finishing.
TEST_F(PrinterActionsTest, ABlockingRelayDoesNotStopAnotherAction) {
    const auto lk = save_ok(lk_form());
    relay.block = true;
    // Runs the print on another thread, since its relay call blocks until release.
    auto printing = std::async(std::launch::async, [&] { return print(lk, page_task()); });
    // Waits until the print is inside the relay before starting the other actions.
    relay.entered.wait();
    EXPECT_EQ(save({{"name", "菜鸟"}, {"type", "cn-print"}, {"serverUrl", "ws://localhost:13528"}})["code"], 0);
    // Two printers: the lk one and the cn-print one saved while the print is blocked.
    EXPECT_EQ(as_owner("system/printer/listPrinter", json::object())["data"].size(), 2u);
    // Releases the blocked call so the print can finish and return success.
    relay.release.count_down();
    EXPECT_EQ(printing.get()["code"], 0);
}

// With no address the relay answers the not-configured message; plain http is accepted only for a
// loopback address, while https may point anywhere.
TEST(PrintRelayTest, AnUnsetRelayAnswersSoAndAPlainAddressMustStayOnThisMachine) {
    const auto unset = printing::http_relay({});
    EXPECT_EQ(unset->post("status", json::object()).refusal().message, "云打印服务未配置");
    EXPECT_THROW(printing::http_relay({"http://relay.example.com/api", "k"}), std::invalid_argument);
    EXPECT_NO_THROW(printing::http_relay({"http://127.0.0.1:9/api", "k"}));
    EXPECT_NO_THROW(printing::http_relay({"https://relay.example.com/api", "k"}));
    // A loopback port with nothing listening and a 500 ms limit must give the connection-failure
    // message.
    const auto closed = printing::http_relay({"http://127.0.0.1:9", "k", std::chrono::milliseconds{500}});
    EXPECT_EQ(closed->post("status", json::object()).refusal().message, "云打印服务连接失败");
}

// The key file is written owner-only and a sealed value reopens with the same file after a
// restart; it fails to open when altered or with another key file.
TEST(SecretBoxTest, SealsWithAKeyFileOnlyItsOwnerReads) {
    // The directory name carries the process id so concurrent test processes do not share a key
    // file.
    const auto dir = std::filesystem::temp_directory_path() / ("sealing-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto sealed = crypto::SecretBox::from_key_file(dir / "k").seal("device-key");
    struct stat info {};
    ASSERT_EQ(::stat((dir / "k").c_str(), &info), 0);
    // Only read and write for the owner, no group or other bits.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    EXPECT_EQ(sealed.find("device-key"), std::string::npos);
    const auto reopened = crypto::SecretBox::from_key_file(dir / "k");
    EXPECT_EQ(reopened.open(sealed), "device-key") << "a restart opens what was sealed";
    std::string tampered = sealed;
    // Changes one character near the middle of the sealed text, choosing B when it is already A so
    // the text always differs.
    tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == 'A' ? 'B' : 'A';
    EXPECT_EQ(reopened.open(tampered), std::nullopt);
    EXPECT_EQ(crypto::SecretBox::from_key_file(dir / "other").open(sealed), std::nullopt);
    // An empty value seals to an empty string.
    EXPECT_EQ(reopened.seal(""), "");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace cloud::actions
