# Compiles the carriers (cloud/data/express-companies.json, which the web
# client's carrier picker imports too) and the app records
# (cloud/data/apply-apps.json) into deliver_data.hpp.
set(_express_companies_file "${CMAKE_CURRENT_SOURCE_DIR}/data/express-companies.json")
set(_apply_apps_file "${CMAKE_CURRENT_SOURCE_DIR}/data/apply-apps.json")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_express_companies_file}" "${_apply_apps_file}")
file(READ "${_express_companies_file}" _express_companies)
file(READ "${_apply_apps_file}" _apply_apps)
foreach(_data IN ITEMS "${_express_companies}" "${_apply_apps}")
  string(FIND "${_data}" ")data\"" _clash)
  if(NOT _clash EQUAL -1)
    message(FATAL_ERROR "delivery data contains the raw string delimiter )data\"")
  endif()
endforeach()
file(CONFIGURE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/generated/deliver_data.hpp" CONTENT
"// Generated from cloud/data/express-companies.json and apply-apps.json; do not edit.
#pragma once
#include <string_view>

namespace cloud::deliver {
inline constexpr std::string_view express_companies_json = R\"data(@_express_companies@)data\";
inline constexpr std::string_view apply_apps_json = R\"data(@_apply_apps@)data\";
}
" @ONLY)
