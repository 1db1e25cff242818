#pragma once
// Where a running cloud keeps its files and, once the storage listener is
// bound, the address they are fetched from: what export actions write to.
#include <filesystem>
#include <functional>
#include <string>

namespace cloud::exporting {

struct Place {
    std::filesystem::path storage_root;
    std::function<std::string()> public_base;
};

}  // namespace cloud::exporting
