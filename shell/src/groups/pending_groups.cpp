/*
 * Makes the http and updater groups register no commands.
 */
#include "shell/groups.hpp"

namespace shell::groups {

std::unique_ptr<Group> http() { return unsupported("http"); }
std::unique_ptr<Group> updater() { return unsupported("updater"); }

}  // namespace shell::groups
