/*
 * Checks how company settings are read: the defaults of each group, the values a company has saved
 * in setting_data, and how the two merge for one company only. The fixture writes raw rows
 * straight into setting_data, so a test controls exactly what is stored, including text that is
 * not a JSON object. Each test then reads through two scopes, c1 and c2, using value for a single
 * key and group for a whole group.
 */
#include <gtest/gtest.h>

#include "cloud/settings/company_settings.hpp"
#include "masterdata_fixture.hpp"

namespace cloud::settings {
namespace {

using nlohmann::json;

class CompanySettings : public testing::MasterDataDatabase {
protected:
    // Inserts the row as given, with update_time 0 and no checks, so a test can plant malformed
    // data that an action would never store.
    void save(const char* company, const char* group, const std::string& data) {
        db.run("INSERT INTO setting_data (company_id, name, data, update_time) VALUES (?, ?, ?, 0)", company, group, data);
    }
    // Two companies share one database, so a test can show that a save for c1 leaves c2 on its
    // defaults.
    Scope c1{db, "c1"};
    Scope c2{db, "c2"};
};

TEST_F(CompanySettings, UnsavedSettingsAnswerTheirDefaults) {
    struct Case {
        const char* group;
        const char* key;
        json expected;
    };
    const Case cases[]{
        {"sales", "enableGiftZeroCost", false},  {"goods", "enableSerialNo", false}, {"goods", "enableMultiSpec", true},
        {"stock", "disableZeroStockOut", false}, {"global", "costCaclType", 1},      {"global", "unknownKey", nullptr},
        {"purchase", "anything", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(value(c1, c.group, c.key), c.expected) << c.group << "." << c.key;
    EXPECT_EQ(group(c1, "finance"), json::object());
}

TEST_F(CompanySettings, SavedValuesWinOverDefaultsForTheirCompanyOnly) {
    save("c1", "stock", R"({"disableZeroStockOut": true, "note": "kept"})");
    save("c1", "global", R"({"costCaclType": 3})");
    save("c1", "goods", R"({"enableSerialNo": true})");

    EXPECT_EQ(value(c1, "stock", "disableZeroStockOut"), true);
    EXPECT_EQ(value(c1, "global", "costCaclType"), 3);
    EXPECT_EQ(group(c1, "goods"), (json{{"enableSerialNo", true}, {"enableMultiSpec", true}}))
        << "a group saved without a key keeps that key's default";
    // A saved key that has no default, such as note, is returned exactly as it was stored.
    EXPECT_EQ(group(c1, "stock"), (json{{"disableZeroStockOut", true}, {"note", "kept"}}));
    EXPECT_EQ(value(c2, "stock", "disableZeroStockOut"), false);
    EXPECT_EQ(value(c2, "global", "costCaclType"), 1);
}

TEST_F(CompanySettings, UnusableSavedValuesFallBackToDefaults) {
    save("c1", "stock", R"({"disableZeroStockOut": "yes"})");
    save("c1", "global", R"({"costCaclType": null})");
    // Text that is not JSON, and a JSON array in place of an object, both leave every key of their
    // group at its default.
    save("c1", "sales", "not json");
    save("c1", "goods", "[true]");

    EXPECT_EQ(value(c1, "stock", "disableZeroStockOut"), false);
    EXPECT_EQ(value(c1, "global", "costCaclType"), 1);
    EXPECT_EQ(value(c1, "sales", "enableGiftZeroCost"), false);
    EXPECT_EQ(value(c1, "goods", "enableMultiSpec"), true);
    EXPECT_TRUE(db.ok());
}

}  // namespace
}  // namespace cloud::settings
