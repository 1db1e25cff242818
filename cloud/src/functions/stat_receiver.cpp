/*
 * Stores client statistics reports. Each report's serialised params go into stat_reports with the
 * device id and time. Reports over 16 KiB are refused. One shared pace object decides when to trim
 * old reports, and trimming runs in the same transaction before the insert.
 */
#include <memory>

#include "cloud/functions/platform_objects.hpp"
#include "cloud/functions/stat_window.hpp"

namespace cloud::functions {
namespace {

// A genuine report is a few kilobytes.
constexpr std::size_t max_report_bytes = 16 * 1024;

}  // namespace

Function stat_receiver(Services& services) {
    // The shared_ptr is copied into the method, so every call shares one trim pace.
    auto pace = std::make_shared<StatTrimPace>();
    return cloud_object({
        {"report",
         [&services, pace](const nlohmann::json&, const nlohmann::json& args) {
             // The size is measured on the serialised params; missing params store "[]".
             const std::string body = args.contains("params") ? args["params"].dump() : "[]";
             if (body.size() > max_report_bytes) return object_error("INVALID_PARAM", "统计数据过大");
             const std::int64_t now = services.clock();
             const auto stored = services.store.transaction([&](db::Connection& db) {
                 // A failed trim or insert rolls back the transaction and is reported as a system
                 // error.
                 if (pace->due(now)) trim_stat_reports(db, now);
                 return db.run("INSERT INTO stat_reports(device_id, body, create_time) VALUES (?, ?, ?)", device_of(args), body, now);
             });
             if (!stored) return object_system_error();
             return nlohmann::json{{"errCode", 0}, {"errMsg", ""}};
         }},
    });
}

}  // namespace cloud::functions
