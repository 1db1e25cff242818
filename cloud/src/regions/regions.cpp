/*
 * Parses the embedded tab-separated region table once into Region records and answers child
 * lookups by a linear scan over them.
 */
#include "cloud/regions/regions.hpp"

#include "regions_table.hpp"

namespace cloud::regions {
namespace {

// Each line holds code, name and parent code separated by tabs, then a single-digit type. The
// fields view into region_table, and a trailing newline ends the loop without adding an empty
// record.
std::vector<Region> parse_table() {
    std::vector<Region> regions;
    std::string_view rest = region_table;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        Region region;
        std::string_view* parts[] = {&region.code, &region.name, &region.parent_code};
        for (auto* part : parts) {
            const auto tab = line.find('\t');
            *part = line.substr(0, tab);
            line.remove_prefix(tab + 1);
        }
        // A type field of "2" gives 2, and a missing one gives 0.
        region.type = line.empty() ? 0 : line.front() - '0';
        regions.push_back(region);
    }
    return regions;
}

const std::vector<Region>& all_regions() {
    static const std::vector<Region> regions = parse_table();
    return regions;
}

}  // namespace

std::vector<Region> children(std::string_view parent_code) {
    std::vector<Region> found;
    for (const auto& region : all_regions()) {
        if (region.parent_code == parent_code) found.push_back(region);
    }
    return found;
}

nlohmann::json regions_answer(std::string_view parent_code) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& region : children(parent_code)) {
        rows.push_back({{"code", region.code}, {"name", region.name}, {"parent_code", region.parent_code}, {"type", region.type}});
    }
    return rows;
}

}  // namespace cloud::regions
