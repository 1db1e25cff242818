#pragma once
// The set-up every in-process load repeats: a scratch database in a folder
// of its own, the cloud's services with every area's rules and actions over
// it, and one company whose creator is signed in.
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "bench_company.hpp"
#include "cloud/actions/areas.hpp"
#include "cloud/clock.hpp"
#include "cloud/crypto/random.hpp"

namespace cloud::bench {

// A temporary folder, removed with everything in it unless kept.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& label)
        : path_{std::filesystem::temp_directory_path() / (label + "-" + crypto::random_hex(4))} {
        std::filesystem::create_directories(path_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        if (!kept_) std::filesystem::remove_all(path_);
    }

    const std::filesystem::path& path() const { return path_; }
    void keep() { kept_ = true; }

private:
    std::filesystem::path path_;
    bool kept_ = false;
};

// The user id of the creator of a company just opened, its only member.
inline std::string creator_of(db::Store& store, const std::string& company_id) {
    return store
        .read([&](db::Connection& db) {
            auto row = db.query("SELECT user_id FROM members WHERE company_id = ?", company_id);
            row.next();
            return row.text(0);
        })
        .value_or(std::string{});
}

class BenchCompany {
public:
    // `label` names the folder.
    explicit BenchCompany(const std::string& label, const std::string& username = "bench", const std::string& company_name = "压测企业")
        : folder{label},
          database_path{(folder.path() / "cloud.sqlite3").string()},
          store{database_path},
          opened_at{system_now_ms()},
          services{store, system_now_ms, sms, ""} {
        actions::add_area_rules(services);
        session = open_company(store, username, company_name, opened_at);
    }

    nlohmann::json act(const std::string& action, const nlohmann::json& data) { return call(registry, services, session, action, data); }

    std::string creator_id() { return creator_of(store, session.company_id); }

    ScratchFolder folder;
    const std::string database_path;
    db::Store store;
    NoSms sms;
    const std::int64_t opened_at;
    Services services;
    actions::Registry registry = actions::all_actions();
    Session session;
};

}  // namespace cloud::bench
