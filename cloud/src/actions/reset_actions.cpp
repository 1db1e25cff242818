// The data reset of the caller's company: an administrator's only.
#include "cloud/actions/areas.hpp"
#include "cloud/catalogue/permission_codes.hpp"
#include "cloud/reset/clear_data.hpp"

namespace cloud::actions {

void add_reset_actions(Registry& registry) {
    registry.add({"system/reset/clearData", Access::member, catalogue::codes::administrator, [](Context& c) {
                      const auto clears = c.data.is_object() ? c.data.value("clears", nlohmann::json()) : nlohmann::json();
                      return answer(reset::clear_data(c.scope(), clears));
                  }});
}

}  // namespace cloud::actions
