# Reads the deployment settings (deployment.json, or the file named by
# DEPLOYMENT_SETTINGS) at configure time and compiles them into the header
# <deployment_settings.hpp>: every scalar becomes a constant named by its
# path in snake case (cloud.spaceId -> cloud_space_id), every array of
# texts a std::array.
set(DEPLOYMENT_SETTINGS "${CMAKE_SOURCE_DIR}/deployment.json" CACHE FILEPATH "deployment settings file")
file(READ "${DEPLOYMENT_SETTINGS}" _settings_json)

function(_settings_name path out)
  string(REGEX REPLACE "([a-z0-9])([A-Z])" "\\1_\\2" snake "${path}")
  string(REPLACE "." "_" snake "${snake}")
  string(TOLOWER "${snake}" snake)
  set(${out} "${snake}" PARENT_SCOPE)
endfunction()

function(_settings_cxx_text value out)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

function(_settings_walk json path out)
  string(JSON count LENGTH "${json}")
  set(lines "")
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON key MEMBER "${json}" ${i})
    string(JSON type TYPE "${json}" "${key}")
    string(JSON value GET "${json}" "${key}")
    if(path)
      set(child "${path}.${key}")
    else()
      set(child "${key}")
    endif()
    _settings_name("${child}" name)
    if(type STREQUAL "OBJECT")
      _settings_walk("${value}" "${child}" nested)
      string(APPEND lines "${nested}")
    elseif(type STREQUAL "ARRAY")
      string(JSON n LENGTH "${json}" "${key}")
      set(items "")
      math(EXPR top "${n} - 1")
      foreach(j RANGE ${top})
        string(JSON item GET "${json}" "${key}" ${j})
        _settings_cxx_text("${item}" quoted)
        list(APPEND items "${quoted}")
      endforeach()
      list(JOIN items ", " joined)
      string(APPEND lines "inline constexpr std::array<std::string_view, ${n}> ${name}{${joined}};\n")
    elseif(type STREQUAL "NUMBER")
      string(APPEND lines "inline constexpr long long ${name} = ${value};\n")
    elseif(type STREQUAL "BOOLEAN")
      if(value)
        string(APPEND lines "inline constexpr bool ${name} = true;\n")
      else()
        string(APPEND lines "inline constexpr bool ${name} = false;\n")
      endif()
    else()
      _settings_cxx_text("${value}" quoted)
      string(APPEND lines "inline constexpr std::string_view ${name} = ${quoted};\n")
    endif()
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Makes the INTERFACE library `target` whose <deployment_settings.hpp> holds
# the settings of the given file; test builds use their own files.
function(add_deployment_settings target settings_file)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${settings_file}")
  file(READ "${settings_file}" json)
  # A cloud-only group a deployment leaves out reads as empty: its service is off.
  string(JSON _logistics ERROR_VARIABLE _no_logistics GET "${json}" logistics)
  if(_no_logistics)
    string(JSON json SET "${json}" logistics "{\"platformUrl\": \"\", \"platformKey\": \"\"}")
  endif()
  _settings_walk("${json}" "" _settings_lines)
  set(dir "${CMAKE_BINARY_DIR}/generated/${target}")
  file(CONFIGURE OUTPUT "${dir}/deployment_settings.hpp" CONTENT
"// Generated from ${settings_file}; do not edit.
#pragma once
#include <array>
#include <string_view>

namespace deployment {
@_settings_lines@
}
" @ONLY)
  add_library(${target} INTERFACE)
  target_include_directories(${target} INTERFACE "${dir}")
endfunction()

add_deployment_settings(deployment_settings "${DEPLOYMENT_SETTINGS}")
