// What the build embeds: the web client's files and the default window icon.
#pragma once
#include <span>

#include "shell/assets.hpp"
#include "shell/context.hpp"

namespace host {

std::span<const shell::assets::Entry> embedded_assets();
shell::Icon embedded_window_icon();

}  // namespace host
