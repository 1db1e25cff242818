// The company profile: read by every member, changed by an administrator.
#include "cloud/actions/areas.hpp"
#include "cloud/catalogue/permission_codes.hpp"
#include "cloud/company/profile.hpp"

namespace cloud::actions {

void add_company_actions(Registry& registry) {
    registry.add(
        {"company/getCompany", Access::member, "", [](Context& c) { return answer(company::read_profile(c.scope())); }, Effect::reads});
    registry.add({"company/saveCompany", Access::member, catalogue::codes::administrator,
                  [](Context& c) { return answer(company::save_profile(c.scope(), c.data)); }});
}

}  // namespace cloud::actions
