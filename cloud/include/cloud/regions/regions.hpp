#pragma once
// China's provinces, cities and districts with their six-digit codes, from
// the table compiled in at build time.
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace cloud::regions {

struct Region {
    std::string_view code;
    std::string_view name;
    std::string_view parent_code;  // empty for a province
    int type = 0;                  // 0 province, 1 city, 2 district
};

// The regions directly below `parent_code`; the provinces for an empty one.
std::vector<Region> children(std::string_view parent_code);

// The answer of "common/getRegions": [{code, name, parent_code, type}].
nlohmann::json regions_answer(std::string_view parent_code);

}  // namespace cloud::regions
