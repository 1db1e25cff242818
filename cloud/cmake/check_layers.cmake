# Fails when code below the action layer includes a header of the layers
# above it. Only actions/, functions/, gateway/ and app/ may; every other
# folder of cloud/src and cloud/include/cloud is domain or shared code.
#   cmake -DCLOUD_DIR=<cloud> -P check_layers.cmake
set(_upper "actions|functions|gateway|app")
file(GLOB_RECURSE _files "${CLOUD_DIR}/src/*.cpp" "${CLOUD_DIR}/src/*.hpp" "${CLOUD_DIR}/include/cloud/*.hpp")
set(_breaches "")
foreach(_file IN LISTS _files)
  file(RELATIVE_PATH _relative "${CLOUD_DIR}" "${_file}")
  if(_relative MATCHES "^(src|include/cloud)/(${_upper})/" OR _relative MATCHES "^src/[^/]+$")
    continue()
  endif()
  file(STRINGS "${_file}" _lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]cloud/(${_upper})/")
  foreach(_line IN LISTS _lines)
    string(APPEND _breaches "  ${_relative}: ${_line}\n")
  endforeach()
endforeach()
if(_breaches)
  message(FATAL_ERROR "domain code includes a header of actions/, functions/, gateway/ or app/:\n${_breaches}")
endif()
