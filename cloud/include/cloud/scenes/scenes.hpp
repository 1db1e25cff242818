#pragma once
// QR scenes of a company: a member shows one, a phone scans it (1) and
// completes it with its data (9); it is gone (-1) after five minutes. The id
// is unguessable and stored hashed; a scene is seen only by its company.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::scenes {

inline constexpr std::int64_t scene_lifetime_ms = 5 * 60 * 1000;
inline constexpr std::size_t max_data_bytes = 4096;
// Completed by the signed-in user being bound, who is not yet a member.
inline constexpr std::string_view member_binding_scene = "mbbind";

struct CreatedScene {
    std::string scene_id;
    std::string qrcode;  // SVG data URL
};

struct SceneStatus {
    int state = -1;
    std::string message;
    nlohmann::json data;  // the completion data, once completed
};

Result<CreatedScene> create_scene(const Scope& scope, const std::string& scene, const nlohmann::json& options);
// Any scene that is not the caller's company's of that type reads as gone.
SceneStatus scene_status(const Scope& scope, const std::string& scene, const std::string& scene_id);
Outcome scan_scene(const Scope& scope, const std::string& scene_id);
Outcome complete_scene(const Scope& scope, const std::string& scene_id, const nlohmann::json& data);

}  // namespace cloud::scenes
