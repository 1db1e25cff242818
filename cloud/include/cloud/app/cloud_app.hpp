#pragma once
// The local cloud: its store, functions and two listeners.
#include <memory>

#include "cloud/app/options.hpp"

namespace cloud::app {

// Starts both listeners, prints their addresses (and, on the first start,
// the administrator's credentials), then serves until the process ends.
// Throws on start-up failures.
void run_cloud(const Options& options);

}  // namespace cloud::app
