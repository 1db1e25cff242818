// Shared services: the region table.
#include "cloud/actions/areas.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/regions/regions.hpp"

namespace cloud::actions {

// regions_answer receives only "parentCode", with no scope or connection, so the same request
// gives every member the same answer.
void add_region_actions(Registry& registry) {
    registry.add({"common/getRegions", Access::member, "",
                  [](Context& c) { return ok(regions::regions_answer(text_field(c.data, "parentCode"))); }, Effect::reads});
}

}  // namespace cloud::actions
