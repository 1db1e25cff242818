// Waybills taken, removed and voided while the document changes, the
// platform answers late, or two requests run at once: every code the
// platform issued ends on its document or cancelled, never both.
#include <gtest/gtest.h>

#include <functional>
#include <future>

#include "deliver_fixture.hpp"

namespace cloud::testing {
namespace {

using nlohmann::json;

class DeliverWaybillRacesTest : public DeliverFixture {
protected:
    // Runs a call on its own thread, so a case can park it inside the platform with hold() and act
    // in the meantime.
    std::future<json> in_parallel(std::function<json()> call) { return std::async(std::launch::async, std::move(call)); }

    json record(const std::string& id) { return as_owner("deliver/orders/getOrders", {{"ordersId", id}}); }
    std::vector<std::string> codes_of(const std::string& id) {
        std::vector<std::string> codes;
        const auto stored = record(id);
        // The document's waybills in stored order, oldest first.
        for (const auto& waybill : stored["data"]["express_rets"]) codes.push_back(waybill["waybillCode"]);
        return codes;
    }
    // Removes the waybill with `code`; this asks the platform to cancel it.
    json remove_waybill(const std::string& id, const std::string& code) {
        return as_owner("deliver/orders/deleteOrdersExpress", {{"ordersId", id}, {"data", {{"cpCode", "yunda"}, {"waybillCode", code}}}});
    }
    json void_document(const std::string& id) { return as_owner("deliver/orders/deleteOrders", {{"ordersId", id}}); }
    json save_remark(const std::string& id) {
        return as_owner("deliver/orders/saveOrders", {{"data", {{"remark", "同时保存"}}}, {"id", id}});
    }

    // Every code on a document, wherever it is listed.
    std::multiset<std::string> listed_codes() {
        std::multiset<std::string> codes;
        // One page of 100 is taken so that it covers every document created across all the cases.
        const auto listed = rows(as_owner("deliver/orders/listOrders", {{"pageSize", 100}}));
        for (const auto& row : listed) {
            for (const auto& waybill : row["express_rets"]) codes.insert(waybill["waybillCode"].get<std::string>());
        }
        return codes;
    }

    // Each issued code must be listed once or cancelled once, never both and never neither. A code
    // that is on a document and also cancelled counts 2; a lost one counts 0. Every listed code
    // must come from the platform. Because the platform lives for the whole test, each call
    // rechecks the documents of all earlier cases too.
    void expect_every_code_accounted_for() {
        const auto listed = listed_codes();
        const auto cancelled = platform.cancelled();
        for (const auto& code : platform.issued()) {
            EXPECT_EQ(listed.count(code) + cancelled.count(code), 1u) << code << " listed " << listed.count(code);
        }
        for (const auto& code : listed) EXPECT_TRUE(platform.issued().contains(code)) << code;
        // A non-empty waybill_attempt marks a request still in flight; after each case none may
        // remain.
        EXPECT_EQ(count("SELECT COUNT(*) FROM deliver_orders WHERE waybill_attempt <> ''"), 0) << "an attempt left pending";
    }
};

TEST_F(DeliverWaybillRacesTest, EveryIssuedWaybillEndsOnItsDocumentOrCancelled) {
    authorise();
    struct Case {
        const char* name;
        std::function<void(const std::string& id, const std::string& first)> run;
    };
    const std::vector<Case> cases{
        {"重取新号 while the document is saved",
         [&](const std::string& id, const std::string& first) {
             // The new-number request is parked inside the platform so the save runs while it is
             // outstanding. Both the saved remark and the new code must survive.
             platform.hold("waybills");
             auto again = in_parallel([&] { return deploy(owner, id, true); });
             platform.wait_held(1);
             ASSERT_TRUE(succeeded(save_remark(id)));
             platform.release();
             const auto taken = again.get();
             EXPECT_TRUE(succeeded(taken)) << taken.dump();
             EXPECT_EQ(codes_of(id).size(), 2u);
             EXPECT_EQ(codes_of(id)[0], first);
             EXPECT_EQ(record(id)["data"]["remark"], "同时保存");
         }},
        {"removal while the document is saved and takes a new number",
         [&](const std::string& id, const std::string& first) {
             // Only cancel calls are held, so the removal stays parked while the document is saved
             // and takes a new number. The new code must remain and the removed first one must not
             // come back.
             platform.hold("cancel");
             auto removal = in_parallel([&] { return remove_waybill(id, first); });
             platform.wait_held(1);
             ASSERT_TRUE(succeeded(save_remark(id)));
             ASSERT_TRUE(succeeded(deploy(owner, id, true)));
             platform.release();
             EXPECT_TRUE(succeeded(removal.get()));
             const auto codes = codes_of(id);
             ASSERT_EQ(codes.size(), 1u);
             EXPECT_NE(codes[0], first);
             // express_no must follow the surviving code, not the removed one.
             EXPECT_EQ(record(id)["data"]["express_no"], codes[0]);
         }},
        {"void while the document is saved",
         [&](const std::string& id, const std::string&) {
             // The void's cancel call is parked while a save lands; the void must still win and
             // the document must vanish.
             platform.hold("cancel");
             auto voided = in_parallel([&] { return void_document(id); });
             platform.wait_held(1);
             ASSERT_TRUE(succeeded(save_remark(id)));
             platform.release();
             EXPECT_TRUE(succeeded(voided.get()));
             EXPECT_FALSE(succeeded(record(id)));
         }},
        {"void while the document takes a new number",
         [&](const std::string& id, const std::string& first) {
             // A new number arrives while the void is parked. The void is refused because the
             // document changed, and the first code, no longer listed, must by the accounting
             // check end cancelled.
             platform.hold("cancel");
             auto voided = in_parallel([&] { return void_document(id); });
             platform.wait_held(1);
             ASSERT_TRUE(succeeded(deploy(owner, id, true)));
             platform.release();
             EXPECT_EQ(voided.get()["message"], "单据已被修改，请刷新后重试");
             const auto codes = codes_of(id);
             ASSERT_EQ(codes.size(), 1u);
             EXPECT_NE(codes[0], first);
         }},
        {"a late answer is recorded by the retry",
         [&](const std::string& id, const std::string& first) {
             // The platform issues a code but reports no answer, so the first try fails. The plain
             // retry must pick up the waybill already issued rather than ask for another, leaving
             // the issued count unchanged.
             platform.late = true;
             EXPECT_FALSE(succeeded(deploy(owner, id, true)));
             const auto issued = platform.issued().size();
             ASSERT_TRUE(succeeded(deploy(owner, id)));
             EXPECT_EQ(platform.issued().size(), issued);
             EXPECT_EQ(codes_of(id).size(), 2u);
             EXPECT_EQ(codes_of(id)[0], first);
         }},
        {"a late answer on a document voided next",
         [&](const std::string& id, const std::string&) {
             // The late-issued code sits on no document; voiding must still leave it cancelled, as
             // the accounting check demands.
             platform.late = true;
             EXPECT_FALSE(succeeded(deploy(owner, id, true)));
             EXPECT_TRUE(succeeded(void_document(id)));
         }},
        {"two windows take a new number at once",
         [&](const std::string& id, const std::string&) {
             // Both new-number requests are parked before either is answered. Both succeed, yet
             // the document ends with only the first code and one new one.
             platform.hold("waybills");
             auto one = in_parallel([&] { return deploy(owner, id, true); });
             platform.wait_held(1);
             auto other = in_parallel([&] { return deploy(owner, id, true); });
             platform.wait_held(2);
             platform.release();
             EXPECT_TRUE(succeeded(one.get()));
             EXPECT_TRUE(succeeded(other.get()));
             EXPECT_EQ(codes_of(id).size(), 2u);
         }},
        {"a void while a new number is asked for",
         [&](const std::string& id, const std::string&) {
             // A void arrives while a new-number request is parked. Whatever that request answers,
             // the document must be gone and its codes cancelled.
             platform.hold("waybills");
             auto again = in_parallel([&] { return deploy(owner, id, true); });
             platform.wait_held(1);
             auto voided = in_parallel([&] { return void_document(id); });
             platform.wait_held(2);
             platform.release();
             (void)again.get();
             EXPECT_TRUE(succeeded(voided.get()));
             EXPECT_FALSE(succeeded(record(id)));
         }},
        {"the document gone while a new number is asked for",
         [&](const std::string& id, const std::string& first) {
             // The first code is removed, then the row is deleted straight from the database while
             // a new number is pending. The request must report the document missing, and the
             // accounting check needs the code it obtained to end cancelled.
             ASSERT_TRUE(succeeded(remove_waybill(id, first)));
             platform.hold("waybills");
             auto again = in_parallel([&] { return deploy(owner, id, true); });
             platform.wait_held(1);
             store->transaction([&](db::Connection& db) { return db.run("DELETE FROM deliver_orders WHERE id = ?", id); });
             platform.release();
             EXPECT_EQ(again.get()["message"], "单据不存在");
         }},
    };
    // Each case gets a fresh approved document with one waybill already taken; that waybill's code
    // is passed on as `first`.
    for (const auto& [name, run] : cases) {
        SCOPED_TRACE(name);
        const auto id = approved_deliver();
        const auto first = deploy(owner, id);
        ASSERT_TRUE(succeeded(first)) << first.dump();
        run(id, first["data"]["express_no"]);
        expect_every_code_accounted_for();
    }
}

}  // namespace
}  // namespace cloud::testing
