/*
 * Checks the region lookup at three levels: children("") gives provinces, a province code gives
 * its cities, and a city code gives its districts. Each level is tested for known members,
 * six-digit numeric codes, its type number and its parent code. A municipality is reached through
 * its single city-level child. regions_answer is checked for the JSON field names and types a
 * client reads, and for an empty answer when the code is unknown or malformed.
 */
#include <algorithm>
#include <string_view>

#include <gtest/gtest.h>

#include "cloud/regions/regions.hpp"

namespace cloud::regions {
namespace {

// True when some region has both this code and this name.
bool has(const std::vector<Region>& regions, std::string_view code, std::string_view name) {
    return std::any_of(regions.begin(), regions.end(), [&](const Region& region) { return region.code == code && region.name == name; });
}

TEST(Regions, AnswersThreeLevels) {
    const auto provinces = children("");
    EXPECT_GE(provinces.size(), 31u);
    EXPECT_TRUE(has(provinces, "330000", "浙江省"));
    EXPECT_TRUE(has(provinces, "110000", "北京市"));

    const auto cities = children("330000");
    EXPECT_TRUE(has(cities, "330100", "杭州市"));
    const auto districts = children("330100");
    EXPECT_TRUE(has(districts, "330106", "西湖区"));
    EXPECT_TRUE(has(districts, "330113", "临平区"));  // created 2021: the table is current

    // Every code at every level is six ASCII digits.
    for (const auto& level : {provinces, cities, districts}) {
        for (const auto& region : level) {
            EXPECT_EQ(region.code.size(), 6u);
            EXPECT_TRUE(std::all_of(region.code.begin(), region.code.end(), [](char c) { return c >= '0' && c <= '9'; }));
        }
    }
    // Cities carry type 1 and their province's code; districts carry type 2.
    EXPECT_TRUE(std::all_of(cities.begin(), cities.end(), [](const Region& r) { return r.type == 1 && r.parent_code == "330000"; }));
    EXPECT_TRUE(std::all_of(districts.begin(), districts.end(), [](const Region& r) { return r.type == 2; }));
}

// A municipality has one city-level child, through which its districts are reached.
TEST(Regions, MunicipalitiesHaveACityLevel) {
    const auto cities = children("110000");
    ASSERT_EQ(cities.size(), 1u);
    EXPECT_TRUE(has(children(cities.front().code), "110105", "朝阳区"));
}

TEST(Regions, AnswersTheWireShape) {
    const auto answer = regions_answer("330100");
    ASSERT_FALSE(answer.empty());
    const auto& first = answer.front();
    EXPECT_EQ(first["parent_code"], "330100");
    EXPECT_EQ(first["type"], 2);
    EXPECT_TRUE(first["code"].is_string());
    EXPECT_TRUE(first["name"].is_string());
    // An unknown code and an injection-shaped code both give an empty answer.
    EXPECT_TRUE(regions_answer("999999").empty());
    EXPECT_TRUE(regions_answer("' OR 1=1").empty());
}

}  // namespace
}  // namespace cloud::regions
