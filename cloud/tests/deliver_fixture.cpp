/*
 * Gives the delivery tests a fake logistics platform and a fixture that registers the deliver
 * actions against it. RecordingPlatform records every post and its body under one mutex and
 * answers from fixed rules. Waybill answers are remembered per requestId, so a repeated request
 * gets the same code back. hold, wait_held and release let a test stall the calls of one operation
 * until it lets them go. DeliverFixture creates the owner's sender address and express template on
 * construction, and offers helpers that hire members, create documents and step them.
 */
#include "deliver_fixture.hpp"

#include "cloud/actions/areas.hpp"

namespace cloud::testing {

using nlohmann::json;

// A call of the held operation counts itself, wakes any wait_held, then sleeps until release
// clears or changes held_. Only after that is the call recorded and answered.
Result<json> RecordingPlatform::post(std::string_view operation, const json& body) {
    std::unique_lock lock{mutex_};
    if (!held_.empty() && held_ == operation) {
        ++holding_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return held_ != operation; });
    }
    calls_.push_back({std::string{operation}, body});
    return answer(operation, body);
}

Result<json> RecordingPlatform::answer(std::string_view operation, const json& body) {
    // A non-empty refusal makes every operation fail, before any other rule applies.
    if (!refusal.empty()) return Refusal{"LOGISTICS_PLATFORM_FAILED", refusal};
    if (operation == "token") return json{{"token", "GRANTED-" + body.value("accessCode", "")}};
    if (operation == "waybill-templates") return json::array({{{"_id", "tpl-" + body.value("cpCode", "")}, {"name", "标准模板"}}});
    if (operation == "subscriptions") return json::array({{{"cpCode", "ems"}}});
    if (operation == "cancel") {
        for (const auto& code : body["waybillCodes"]) cancelled_.insert(code.get<std::string>());
        return json::object();
    }
    if (operation != "waybills") return json::object();
    // A new code is the cpCode, a dash and the number of codes issued so far plus one, for example
    // yunda-1 and then yunda-2. An empty or unseen requestId gets a fresh code, while a known one
    // gets its earlier answer again.
    const auto request_id = body.value("requestId", "");
    if (request_id.empty() || !answered_.contains(request_id)) {
        const std::string code = body.value("cpCode", "") + "-" + std::to_string(issued_.size() + 1);
        issued_.insert(code);
        answered_[request_id] =
            json::array({{{"waybillCode", code},
                          {"cpCode", body["cpCode"]},
                          {"printData", {{"data", {{"code", code}}}, {"templateURL", "http://127.0.0.1/t"}, {"signature", "sig"}}},
                          {"token", body["token"]}}});
    }
    // late fails the next waybill call once with the unanswered code, but only after the code has
    // been issued and remembered. A retry with the same requestId therefore receives that same
    // waybill.
    if (late) {
        late = false;
        return Refusal{logistics::unanswered_code, "物流平台服务连接失败"};
    }
    return answered_[request_id];
}

std::set<std::string> RecordingPlatform::issued() {
    std::lock_guard lock{mutex_};
    return issued_;
}

std::set<std::string> RecordingPlatform::cancelled() {
    std::lock_guard lock{mutex_};
    return cancelled_;
}

// Starts a new count of stalled callers for the newly held operation.
void RecordingPlatform::hold(std::string operation) {
    std::lock_guard lock{mutex_};
    held_ = std::move(operation);
    holding_ = 0;
}

// Returns once at least the given number of posts have stopped at the hold.
void RecordingPlatform::wait_held(int calls) {
    std::unique_lock lock{mutex_};
    changed_.wait(lock, [&] { return holding_ >= calls; });
}

// Clearing held_ makes the wait condition of every stalled post true.
void RecordingPlatform::release() {
    std::lock_guard lock{mutex_};
    held_.clear();
    changed_.notify_all();
}

// Copies the matching calls while holding the lock, so the result stays valid while other posts
// continue.
std::vector<std::pair<std::string, json>> RecordingPlatform::calls_of(std::string_view operation) {
    std::lock_guard lock{mutex_};
    std::vector<std::pair<std::string, json>> found;
    for (const auto& call : calls_) {
        if (call.first == operation) found.push_back(call);
    }
    return found;
}

// The template names tpl-yunda, which is the id the fake platform gives to yunda's template.
DeliverFixture::DeliverFixture() : keys{crypto::SecretBox::from_key_file(data_dir / "sealing.key")} {
    actions::add_deliver_actions(registry, {platform, keys, app_key});
    const json address{{"contact", "王五"},      {"mobile", "13800000000"}, {"regions", {"浙江省", "杭州市", "西湖区"}},
                       {"regioncode", "330106"}, {"address", "文三路1号"},  {"state", 1}};
    sender_id = as_owner("deliver/address/saveAddress", {{"data", address}, {"id", ""}})["data"];
    const json express{{"name", "韵达标准"},
                       {"cp_code", "yunda"},
                       {"waybill", {{"_id", "tpl-yunda"}, {"name", "标准模板"}}},
                       {"sender_id", sender_id},
                       {"state", 1}};
    template_id = as_owner("deliver/template/saveTemplate", {{"data", express}, {"id", ""}})["data"];
}

SignedInUser DeliverFixture::hire(const std::string& name, const json& codes) {
    auto user = make_user(name);
    add_member(user, owner.company_id, "user", codes);
    return user;
}

// The addressfull value here must not survive a save, because a create rebuilds it from regions
// and address.
json DeliverFixture::receiver() {
    return {{"contact", "张三"},      {"mobile", "13900000000"},  {"regions", {"湖北省", "武汉市", "洪山区"}},
            {"regioncode", "420111"}, {"address", "珞喻路100号"}, {"addressfull", "伪造"}};
}

// Records a test failure and returns an empty string when the save fails, so callers still get an
// id-shaped value.
std::string DeliverFixture::hand_entry(const SignedInUser& user, json changes) {
    json data{{"orders_date", now}, {"rec_man", receiver()}, {"goods_name", "可乐"}, {"weight", 0.5}, {"volume", 0}};
    data.merge_patch(changes);
    const auto answer = as(user, "deliver/orders/saveOrders", {{"data", data}, {"id", ""}});
    EXPECT_TRUE(succeeded(answer)) << answer.dump();
    return answer["data"].is_string() ? answer["data"].get<std::string>() : "";
}

// Makes an approved sales order with one line of two units at 250.
std::string DeliverFixture::sales_order() {
    const auto id = saved("sales", document("sales", json::array({line(2, 250)})));
    EXPECT_TRUE(succeeded(as_owner("sales/orders/approvedOrders", {{"ordersId", id}})));
    return id;
}

std::string DeliverFixture::approved_deliver() {
    const auto id = hand_entry(owner);
    EXPECT_TRUE(succeeded(as_owner("deliver/orders/approvedOrders", {{"ordersId", id}})));
    return id;
}

// Writes the state directly, skipping the actions' rules, so a test can attempt a step from any
// state.
void DeliverFixture::set_state(const std::string& id, int state) {
    store->transaction([&](db::Connection& db) { return db.run("UPDATE deliver_orders SET state = ? WHERE id = ?", state, id); });
}

void DeliverFixture::authorise(const std::string& token) {
    const auto answer = as_owner("extends/market/updateApplyAppSet", {{"appId", "deliver"}, {"data", {{"cnToken", token}}}});
    EXPECT_TRUE(succeeded(answer)) << answer.dump();
}

// again is sent as forceAgain, with the fixture's express template chosen as the waybill.
json DeliverFixture::deploy(const SignedInUser& user, const std::string& id, bool again) {
    return as(user, "deliver/orders/deployOrders", {{"ordersId", id}, {"data", {{"waybillId", template_id}, {"forceAgain", again}}}});
}

}  // namespace cloud::testing
