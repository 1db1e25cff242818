# embed_json(FILE HEADER NAMESPACE NAME): compiles a JSON file into
# generated/HEADER as NAMESPACE::NAME, a string_view; CMake runs again
# when the file changes.
function(embed_json file header namespace name)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  file(READ "${file}" _content)
  string(FIND "${_content}" ")json\"" _clash)
  if(NOT _clash EQUAL -1)
    message(FATAL_ERROR "${file} contains the raw string delimiter )json\"")
  endif()
  file(CONFIGURE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/generated/${header}" CONTENT
"// Generated from ${file}; do not edit.
#pragma once
#include <string_view>

namespace ${namespace} {
inline constexpr std::string_view ${name} = R\"json(@_content@)json\";
}
" @ONLY)
endfunction()
