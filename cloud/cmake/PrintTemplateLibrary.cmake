# Compiles cloud/data/print-template-library.json, the shared template
# library the local cloud lists, into print_template_library_data.hpp.
set(_library_file "${CMAKE_CURRENT_SOURCE_DIR}/data/print-template-library.json")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_library_file}")
file(READ "${_library_file}" _library)
string(FIND "${_library}" ")library\"" _clash)
if(NOT _clash EQUAL -1)
  message(FATAL_ERROR "print-template-library.json contains the raw string delimiter )library\"")
endif()
file(CONFIGURE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/generated/print_template_library_data.hpp" CONTENT
"// Generated from cloud/data/print-template-library.json; do not edit.
#pragma once
#include <string_view>

namespace cloud::printing::embedded {
inline constexpr std::string_view print_template_library_json = R\"library(@_library@)library\";
}
" @ONLY)
