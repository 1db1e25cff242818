# Generates the table of pinyin initials from the Unihan readings of the
# unicode-data package that set-up installs, and compiles it into the core.
find_program(NODE_EXECUTABLE node REQUIRED)
find_program(BZIP2_EXECUTABLE bzip2 REQUIRED)
set(UNIHAN_READINGS "/usr/share/unicode/Unihan_Readings.txt.bz2" CACHE FILEPATH "Unihan readings of the unicode-data package")
if(NOT EXISTS "${UNIHAN_READINGS}")
  message(FATAL_ERROR "${UNIHAN_READINGS} is missing: run scripts/setup.sh (package unicode-data)")
endif()
set(_pinyin_dir "${CMAKE_CURRENT_SOURCE_DIR}/data/pinyin")
set(_pinyin_header "${CMAKE_CURRENT_BINARY_DIR}/generated/pinyin_initials_table.hpp")
add_custom_command(OUTPUT "${_pinyin_header}"
  COMMAND "${NODE_EXECUTABLE}" "${_pinyin_dir}/generate.mjs" "${UNIHAN_READINGS}" "${_pinyin_header}"
  DEPENDS "${_pinyin_dir}/generate.mjs" "${UNIHAN_READINGS}"
  COMMENT "Generating the table of pinyin initials")
add_custom_target(cloud_pinyin_table DEPENDS "${_pinyin_header}")
add_dependencies(cloud_core cloud_pinyin_table)
target_sources(cloud_core PRIVATE "${_pinyin_header}")
