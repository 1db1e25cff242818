#include "host/app.hpp"

namespace host {

// Set only for the test build that WebKitWebDriver drives.
bool automation_build() { return HOST_AUTOMATION != 0; }

}  // namespace host
