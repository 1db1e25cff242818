#include "cloud/functions/platform_objects.hpp"

namespace cloud::functions {
namespace {

// A genuine report is a few kilobytes; the table keeps a bounded window.
constexpr std::size_t max_report_bytes = 16 * 1024;
constexpr std::int64_t retention_ms = 30LL * 24 * 60 * 60 * 1000;
constexpr std::int64_t max_kept_reports = 10'000;

}  // namespace

Function stat_receiver(Services& services) {
    return cloud_object({
        {"report",
         [&services](const nlohmann::json&, const nlohmann::json& args) {
             const std::string body = args.contains("params") ? args["params"].dump() : "[]";
             if (body.size() > max_report_bytes) return object_error("INVALID_PARAM", "统计数据过大");
             const std::int64_t now = services.clock();
             const auto stored = services.store.transaction([&](db::Connection& db) {
                 db.run("DELETE FROM stat_reports WHERE create_time < ? OR id <= (SELECT MAX(id) FROM stat_reports) - ?",
                        now - retention_ms, max_kept_reports - 1);
                 return db.run("INSERT INTO stat_reports(device_id, body, create_time) VALUES (?, ?, ?)", device_of(args), body, now);
             });
             if (!stored) return object_system_error();
             return nlohmann::json{{"errCode", 0}, {"errMsg", ""}};
         }},
    });
}

}  // namespace cloud::functions
