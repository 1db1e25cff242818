# Compiles the carriers (cloud/data/express-companies.json, which the web
# client's carrier picker imports too) and the app records
# (cloud/data/apply-apps.json).
include(cmake/EmbedJson.cmake)
embed_json("${CMAKE_CURRENT_SOURCE_DIR}/data/express-companies.json" express_companies_data.hpp cloud::deliver express_companies_json)
embed_json("${CMAKE_CURRENT_SOURCE_DIR}/data/apply-apps.json" apply_apps_data.hpp cloud::deliver apply_apps_json)
