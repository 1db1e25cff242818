// The application context: configuration, grants, icon and asset table.
#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "shell/context.hpp"

namespace host {

shell::Config configuration();

// Throws when the grant data cannot be read.
shell::Context build_context(std::span<const shell::assets::Entry> assets, std::string_view grants_json);

// Builds the context on a named thread with an 8 MiB stack; nothing when
// that thread failed (it has reported why). Ends the process with 101 when
// the thread cannot be started.
std::optional<shell::Context> build_context_on_thread(std::span<const shell::assets::Entry> assets);

// The grant data of this build.
std::string_view capabilities_json();

}  // namespace host
