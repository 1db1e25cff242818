#include "cloud/functions/platform_objects.hpp"

namespace cloud::functions {

Function stat_receiver(Services& services) {
    return cloud_object({
        {"report", [&services](const nlohmann::json&, const nlohmann::json& args) {
             const std::string body = args.contains("params") ? args["params"].dump() : "[]";
             const auto stored = services.store.transaction([&](db::Connection& db) {
                 return db.run("INSERT INTO stat_reports(device_id, body, create_time) VALUES (?, ?, ?)", device_of(args), body,
                               services.clock());
             });
             if (!stored) return object_system_error();
             return nlohmann::json{{"errCode", 0}, {"errMsg", ""}};
         }},
    });
}

}  // namespace cloud::functions
