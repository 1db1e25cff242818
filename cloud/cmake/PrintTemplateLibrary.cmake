# Compiles cloud/data/print-template-library.json, the shared template
# library the local cloud lists, into print_template_library_data.hpp.
include(cmake/EmbedJson.cmake)
embed_json("${CMAKE_CURRENT_SOURCE_DIR}/data/print-template-library.json" print_template_library_data.hpp cloud::printing::embedded
           print_template_library_json)
