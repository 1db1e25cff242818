#pragma once
// Parked drafts: unfinished documents kept per company and document kind
// until an entry screen restores them.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::system {

inline constexpr std::size_t max_draft_bytes = 2 * 1024 * 1024;

// Keeps `data` (an object) under `draft_id` when that names a draft of this
// company and kind, else as a new draft; answers the draft's id.
Result<std::string> park_draft(const Scope& scope, std::string_view orders_type, std::string_view draft_id, const nlohmann::json& data,
                               std::string_view remark);

// The kind's drafts, newest first: [{_id, data, remark, create_date}].
Result<nlohmann::json> list_drafts(const Scope& scope, std::string_view orders_type, const nlohmann::json& request);

// Removes the draft `draft_id`, or with an empty id every draft of the kind.
Outcome remove_drafts(const Scope& scope, std::string_view orders_type, std::string_view draft_id);

}  // namespace cloud::system
