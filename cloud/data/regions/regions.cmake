# Generates the region table header from the npm package that set-up
# installs in this folder, and compiles it into the cloud core.
find_program(NODE_EXECUTABLE node REQUIRED)
set(_regions_dir "${CMAKE_CURRENT_SOURCE_DIR}/data/regions")
set(_regions_header "${CMAKE_CURRENT_BINARY_DIR}/generated/regions_table.hpp")
add_custom_command(OUTPUT "${_regions_header}"
  COMMAND "${NODE_EXECUTABLE}" "${_regions_dir}/generate.mjs" "${_regions_header}"
  DEPENDS "${_regions_dir}/generate.mjs" "${_regions_dir}/package-lock.json"
  WORKING_DIRECTORY "${_regions_dir}"
  COMMENT "Generating the region table")
add_custom_target(cloud_regions_table DEPENDS "${_regions_header}")
add_dependencies(cloud_core cloud_regions_table)
target_sources(cloud_core PRIVATE "${_regions_header}")
