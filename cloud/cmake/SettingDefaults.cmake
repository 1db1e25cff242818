# Compiles cloud/data/setting-defaults.json into setting_defaults_data.hpp;
# the web client imports the same file, so the defaults have one source.
set(_setting_defaults_file "${CMAKE_CURRENT_SOURCE_DIR}/data/setting-defaults.json")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_setting_defaults_file}")
file(READ "${_setting_defaults_file}" _setting_defaults)
string(FIND "${_setting_defaults}" ")defaults\"" _clash)
if(NOT _clash EQUAL -1)
  message(FATAL_ERROR "setting-defaults.json contains the raw string delimiter )defaults\"")
endif()
file(CONFIGURE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/generated/setting_defaults_data.hpp" CONTENT
"// Generated from cloud/data/setting-defaults.json; do not edit.
#pragma once
#include <string_view>

namespace cloud::settings {
inline constexpr std::string_view setting_defaults_json = R\"defaults(@_setting_defaults@)defaults\";
}
" @ONLY)
