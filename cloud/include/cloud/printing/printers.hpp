#pragma once
// A company's print services and the jobs its cloud printers are sent.
// Device keys are sealed at rest and verify codes never kept; neither is
// ever answered, not even masked.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/crypto/secret_box.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/list/entity.hpp"

namespace cloud::printing {

inline constexpr std::string_view cn_cloud_print = "cn-cloud-print";
inline constexpr std::string_view lk_cloud_print = "lk-cloud-print";

const list::Entity& printer_entity();

struct StoredPrinter {
    std::string id;
    std::string name;
    std::string type;
    std::string server_url;
    std::string device_id;
    std::string device_key;  // opened
    std::int64_t state = 1;
    bool disabled = false;
};

std::optional<StoredPrinter> find_printer(const Scope& scope, std::string_view id, const crypto::SecretBox& keys);

// A save checked against the rules and the stored record: what to write,
// and the device and code the relay must accept first when `bind` is set.
struct PrinterSave {
    std::string id;  // empty: a new record
    nlohmann::json fields;
    std::string device_key;
    std::string verify_code;
    bool bind = false;

    nlohmann::json to_json() const;
    static PrinterSave from_json(const nlohmann::json& plan);
};

Result<PrinterSave> check_save(const Scope& scope, std::string_view id, const nlohmann::json& data, const crypto::SecretBox& keys);
// Writes a checked save; the id of the record.
Result<std::string> write_save(const Scope& scope, const PrinterSave& save, const crypto::SecretBox& keys);
Outcome delete_printer(const Scope& scope, std::string_view id);

// A print job checked against its printer: what the relay is sent.
Result<nlohmann::json> check_print(const Scope& scope, std::string_view printer_id, const nlohmann::json& task,
                                   const crypto::SecretBox& keys);
void record_print(const Scope& scope, std::string_view printer_id, const nlohmann::json& task);
// The jobs sent to a printer between two times (milliseconds).
nlohmann::json print_tasks(const Scope& scope, std::string_view printer_id, std::int64_t from_ms, std::int64_t to_ms);

}  // namespace cloud::printing
