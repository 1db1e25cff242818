# Compiles cloud/migrations/NNNN_name.sql into migration_scripts.hpp, in
# number order. Adding a schema change is adding a file.
file(GLOB _migration_files CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/migrations/*.sql")
list(SORT _migration_files)
set(_entries "")
set(_numbers "")
foreach(_file IN LISTS _migration_files)
  get_filename_component(_name "${_file}" NAME)
  string(REGEX MATCH "^[0-9]+" _number "${_name}")
  math(EXPR _number "${_number}")
  # Two scripts of one number would both claim the same schema version.
  if(_number IN_LIST _numbers)
    message(FATAL_ERROR "migration number ${_number} is used twice: ${_name}")
  endif()
  list(APPEND _numbers ${_number})
  file(READ "${_file}" _sql)
  string(APPEND _entries "    {${_number}, R\"migration(${_sql})migration\"},\n")
endforeach()
set(_migration_dir "${CMAKE_CURRENT_BINARY_DIR}/generated")
file(CONFIGURE OUTPUT "${_migration_dir}/migration_scripts.hpp" CONTENT
"// Generated from cloud/migrations; do not edit.
#pragma once
#include <array>
#include <string_view>

namespace cloud::db {
struct MigrationScript {
    int number;
    std::string_view sql;
};
inline constexpr MigrationScript migration_scripts[] = {
@_entries@};
}
" @ONLY)
