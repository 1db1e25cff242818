# Compiles cloud/data/setting-defaults.json into setting_defaults_data.hpp;
# the web client imports the same file, so the defaults have one source.
include(cmake/EmbedJson.cmake)
embed_json("${CMAKE_CURRENT_SOURCE_DIR}/data/setting-defaults.json" setting_defaults_data.hpp cloud::settings setting_defaults_json)
