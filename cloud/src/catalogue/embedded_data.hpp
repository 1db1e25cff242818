#pragma once

#include <string_view>

// The JSON files of cloud/data, compiled in by the build.
namespace cloud::catalogue::embedded {

std::string_view route_tree_json();
std::string_view permissions_json();

}  // namespace cloud::catalogue::embedded
