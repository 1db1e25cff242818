// The file library's list and the menu editor's reads.
#include <gtest/gtest.h>

#include <regex>

#include "cloud/catalogue/route_tree.hpp"
#include "cloud/crypto/random.hpp"
#include "cloud/db/migrations.hpp"
#include "cloud/storage/uploads.hpp"
#include "cloud_fixture.hpp"
#include "migration_scripts.hpp"

namespace cloud {
namespace {

using nlohmann::json;

// Runs the upload store in a files folder under the test data directory on the fixture's clock,
// and points the storage address at its public base, so listed files carry that host.
class SampleActionsTest : public testing::CloudFixture {
protected:
    SampleActionsTest() : uploads(*store, data_dir / "files", [this] { return now; }) {
        uploads.set_public_host("127.0.0.1:9999");
        services->storage.address = [this] { return uploads.public_base(); };
    }

    // Signs an upload of `bytes` to `path` and, unless `arrive` is false, delivers it.
    void upload(const testing::SignedInUser& user, const std::string& path, const std::string& bytes = "x", bool arrive = true) {
        // Each upload lands one second later, which fixes the newest-first order.
        now += 1000;
        // The file id is the path with a leading slash; a refused signature stops the test.
        const auto signed_upload = uploads.sign({{"fileId", "/" + path}}, user.token);
        ASSERT_TRUE(signed_upload.ok()) << path << ": " << signed_upload.refusal().message;
        // Without arrival the upload stays only signed, and the list must skip it.
        if (arrive) ASSERT_TRUE(uploads.receive(signed_upload->at("id"), path, bytes)) << path;
    }

    // Name and extension are joined by a dot, so a file without extension shows as "notes.".
    std::vector<std::string> listed(const testing::SignedInUser& user, const json& data) {
        const auto answer = act("/file/getFileList", data, user.token, user.company_id);
        EXPECT_EQ(answer["code"], 0) << answer.dump();
        std::vector<std::string> names;
        for (const auto& record : answer["data"]["records"])
            names.push_back(record["name"].get<std::string>() + "." + record["extendName"].get<std::string>());
        return names;
    }

    storage::Uploads uploads;
};

TEST_F(SampleActionsTest, ListsTheCompanysArrivedFilesByTypeNewestFirst) {
    const auto owner = make_user("files-owner");
    const auto other = make_user("files-other");
    // The company's library lives under this folder; the next folder holds the type.
    const std::string folder = "cloud-file/" + owner.company_id + "/";
    upload(owner, folder + "image/a.jpg");
    upload(owner, folder + "image/2026/B.PNG");
    upload(owner, folder + "doc/report.docx");
    upload(owner, folder + "media/clip.mp4");
    upload(owner, folder + "media/song.mp3");
    upload(owner, folder + "other/archive.zip");
    upload(owner, folder + "other/notes");
    upload(owner, folder + "image/pending.jpg", "x", false);
    // These sit under the user's id and under the temporary folder, so neither belongs to the
    // company's library.
    upload(owner, "cloud-file/" + owner.user_id + "/avatar/me.png");
    upload(owner, "temp-cloud-file/scratch.jpg");
    upload(other, "cloud-file/" + other.company_id + "/image/foreign.jpg");

    // Newest first across all types, notes being the last to arrive. "0" lists the same as no type
    // at all; types 1 to 5 split the files, with archive.zip and notes together under 5.
    const struct {
        json data;
        std::vector<std::string> names;
    } cases[] = {
        {json::object(), {"notes.", "archive.zip", "song.mp3", "clip.mp4", "report.docx", "B.PNG", "a.jpg"}},
        {{{"fileType", "0"}}, {"notes.", "archive.zip", "song.mp3", "clip.mp4", "report.docx", "B.PNG", "a.jpg"}},
        {{{"fileType", "1"}}, {"B.PNG", "a.jpg"}},
        {{{"fileType", "2"}}, {"report.docx"}},
        {{{"fileType", "3"}}, {"clip.mp4"}},
        {{{"fileType", "4"}}, {"song.mp3"}},
        {{{"fileType", "5"}}, {"notes.", "archive.zip"}},
    };
    for (const auto& entry : cases) EXPECT_EQ(listed(owner, entry.data), entry.names) << entry.data.dump();
    EXPECT_EQ(listed(other, {{"fileType", "0"}}), std::vector<std::string>{"foreign.jpg"});

    // fileType must be one of the strings "0" to "5": "6", a non-digit, a padded "01" and the
    // number 1 are all refused.
    for (const json& type : {json("6"), json("x"), json("01"), json(1)}) {
        EXPECT_EQ(act("/file/getFileList", {{"fileType", type}}, owner.token, owner.company_id)["code"], "INVALID_PARAM") << type;
    }
}

TEST_F(SampleActionsTest, DescribesEachFileForTheLibrary) {
    const auto owner = make_user("files-fields");
    const auto clerk = make_user("files-clerk");
    add_member(clerk, owner.company_id, "user");
    const std::string path = "cloud-file/" + owner.company_id + "/image/2026/photo.jpg";
    // 1025 bytes is one byte over a kilobyte, so the size rounds up to 2.
    upload(owner, path, std::string(1025, 'p'));

    // A plain member with no codes can still list the company's files.
    const auto answer = act("/file/getFileList", {{"fileType", "1"}}, clerk.token, owner.company_id);
    ASSERT_EQ(answer["code"], 0) << "any member lists: " << answer.dump();
    const auto record = answer["data"]["records"].at(0);
    EXPECT_TRUE(record["id"].is_string() && !record["id"].get<std::string>().empty());
    EXPECT_EQ(record["name"], "photo");
    EXPECT_EQ(record["extendName"], "jpg");
    EXPECT_EQ(record["src"], "https://127.0.0.1:9999/" + path);
    EXPECT_EQ(record["isDir"], false);
    EXPECT_EQ(record["size"], 2) << "kilobytes rounded up";
    EXPECT_TRUE(std::regex_match(record["updateTime"].get<std::string>(), std::regex{R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})"}));
    // The folders between the company folder and the file name.
    EXPECT_EQ(record["filePath"], "/image/2026");
}

// Runs every migration on a fresh SQLite file, inserting rows just before script 17 so they exist
// under the older schema when it runs. Only f1, under cloud-file/c1 with a type folder, is
// expected to gain c1; the user's folder, the temporary folder and a file straight under the
// company folder stay empty.
TEST(FilesCompanyMigration, FillsTheCompanyOfFilesAlreadyStored) {
    const auto file = std::filesystem::temp_directory_path() / ("files-company-" + crypto::random_hex(6) + ".sqlite3");
    {
        db::Connection connection{file.string()};
        for (const auto& script : db::migration_scripts) {
            if (script.number == 17) {
                connection.execute(
                    "INSERT INTO users(id, password_hash, create_time) VALUES ('u1', '', 1);"
                    "INSERT INTO companies(id, name, creator_uid, create_time) VALUES ('c1', 'c', 'u1', 1);"
                    "INSERT INTO files(upload_id, path, user_id, state, expires_at, create_time) VALUES"
                    " ('f1', 'cloud-file/c1/image/a.jpg', 'u1', 1, 1, 1),"
                    " ('f2', 'cloud-file/u1/avatar/me.png', 'u1', 1, 1, 1),"
                    " ('f3', 'temp-cloud-file/t.jpg', 'u1', 1, 1, 1),"
                    " ('f4', 'cloud-file/c1/a.jpg', 'u1', 1, 1, 1);");
            }
            connection.execute(script.sql);
        }
        ASSERT_TRUE(connection.ok()) << *connection.error();
        const struct {
            const char* id;
            const char* company;
        } cases[] = {{"f1", "c1"}, {"f2", ""}, {"f3", ""}, {"f4", ""}};
        for (const auto& entry : cases) {
            // IFNULL turns a missing company into "", so one comparison covers null and empty.
            auto row = connection.query("SELECT IFNULL(company_id, '') FROM files WHERE upload_id = ?", std::string{entry.id});
            ASSERT_TRUE(row.next());
            EXPECT_EQ(row.text(0), entry.company) << entry.id;
        }
    }
    // Removes the database with the write-ahead log and shared-memory files SQLite may leave
    // beside it.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

// Walks the route tree and the menu list side by side: each item's id is its node's path, its
// parent is the enclosing node's path ("" at the top), and its type is 1 for a Layout node and 2
// otherwise.
void expect_items_match(const json& nodes, const json& items, const std::string& parent_id) {
    ASSERT_EQ(items.size(), nodes.size()) << parent_id;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const auto& node = nodes[i];
        const auto& item = items[i];
        EXPECT_EQ(item["id"], node["path"]);
        EXPECT_EQ(item["parentId"], parent_id);
        EXPECT_EQ(item["type"], node.value("component", "") == "Layout" ? 1 : 2) << node["path"];
        EXPECT_EQ(item["title"], node["title"]);
        EXPECT_EQ(item["status"], 1);
        // A node without children must match an empty children list.
        expect_items_match(node.value("children", json::array()), item["children"], node["path"]);
    }
}

TEST_F(SampleActionsTest, MenuAnswersFollowTheRouteTree) {
    const auto owner = make_user("menu-owner");
    const auto list = act("/system/menu/getMenuList", json::object(), owner.token, owner.company_id);
    ASSERT_EQ(list["code"], 0) << list.dump();
    // The full route tree, every page included, is what the owner's list must mirror.
    expect_items_match(catalogue::route_tree_for({.all = true}), list["data"], "");

    const auto detail = act("/system/menu/getMenuDetail", {{"id", "/system/menu"}}, owner.token, owner.company_id);
    EXPECT_EQ(detail["data"]["title"], "菜单管理");
    EXPECT_EQ(detail["data"]["component"], "system/menu/index");
    EXPECT_EQ(detail["data"]["parentId"], "/system");
    EXPECT_EQ(detail["data"]["type"], 2);
    // A page reached by several codes joins them with a comma.
    const auto stock = act("/system/menu/getMenuDetail", {{"id", "/stock/orders/create"}}, owner.token, owner.company_id);
    EXPECT_EQ(stock["data"]["permission"], "stock-into,stock-out");
    const auto unknown = act("/system/menu/getMenuDetail", {{"id", "/no/such/page"}}, owner.token, owner.company_id);
    EXPECT_EQ(unknown["message"], "菜单不存在");

    // Options keep only the id, title and children of each list item.
    const auto options = act("/system/menu/getMenuOptions", json::object(), owner.token, owner.company_id)["data"];
    ASSERT_EQ(options.size(), list["data"].size());
    EXPECT_EQ(options[0], (json{{"id", list["data"][0]["id"]}, {"title", list["data"][0]["title"]}, {"children", options[0]["children"]}}));

    const auto clerk = make_user("menu-clerk");
    add_member(clerk, owner.company_id, "user", json::array({"sales-orders-query"}));
    // A member holding only a sales query code is refused every menu and role read; the request
    // carries both id and role, so each action gets its parameter.
    for (const char* action :
         {"/system/menu/getMenuList", "/system/menu/getMenuDetail", "/system/menu/getMenuOptions", "/system/role/getRoleMenuIds"}) {
        EXPECT_EQ(act(action, {{"id", "/system/menu"}, {"role", "x"}}, clerk.token, owner.company_id)["code"], "PERMISSION_DENIED")
            << action;
    }
}

TEST_F(SampleActionsTest, RoleMenuIdsAreThePagesTheRoleReaches) {
    const auto owner = make_user("roles-owner");
    const auto neighbour = make_user("roles-neighbour");
    // Three roles: one with a code, one with an empty code, and one in the neighbour's company;
    // the last run's result is what the transaction returns.
    store->transaction([&](db::Connection& db) {
        db.run("INSERT INTO roles(id, company_id, name, code, permissions, create_time) VALUES ('r1', ?, '销售', 'sales', ?, 1)",
               owner.company_id, json::array({"sales-orders-query"}).dump());
        db.run("INSERT INTO roles(id, company_id, name, code, permissions, create_time) VALUES ('r2', ?, '无码', '', ?, 1)",
               owner.company_id, json::array({"purchase-orders-query"}).dump());
        return db.run("INSERT INTO roles(id, company_id, name, code, permissions, create_time) VALUES ('r3', ?, '外', 'wide', ?, 1)",
                      neighbour.company_id, json::array({"stock-query"}).dump());
    });
    const auto ids = [&](const char* role) {
        const auto answer = act("/system/role/getRoleMenuIds", {{"role", role}}, owner.token, owner.company_id);
        EXPECT_EQ(answer["code"], 0) << answer.dump();
        std::set<std::string> found;
        for (const auto& id : answer["data"]) found.insert(id.get<std::string>());
        return found;
    };
    // The sales query code reaches the order list, its detail page and the file library, but no
    // group node and no page that needs other codes.
    const auto sales = ids("sales");
    for (const char* page : {"/sales/orders/ordersList", "/sales/orders/ordersDetail/:id?", "/file"})
        EXPECT_TRUE(sales.contains(page)) << page;
    for (const char* group : {"/sales", "/purchase/orders/ordersList", "/system/menu", "/system/user"})
        EXPECT_FALSE(sales.contains(group)) << group;
    const struct {
        const char* role;
        const char* why;
    } empty[] = {{"nobody", "no such role"}, {"", "an empty code names no role"}, {"wide", "another company's role"}};
    // None of these names a role of the owner's company, so each answer is an empty list.
    for (const auto& entry : empty) EXPECT_TRUE(ids(entry.role).empty()) << entry.why;
}

}  // namespace
}  // namespace cloud
