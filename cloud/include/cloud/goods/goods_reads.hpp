#pragma once
// Reading goods for the list, the editor and the pickers, with the figures
// the caller may see.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/goods/goods_extensions.hpp"
#include "cloud/list/query.hpp"

namespace cloud::goods {

// The goods of `alias` ("b") in the category bound to its "?" or one below it.
std::string category_condition(std::string_view alias);

// The list query of goods over a list request: state, keyword (name, code,
// entry codes, name initials), category with its sub-categories, `simple`
// (enabled goods only), the four price sorts, and the areas' conditions.
list::Query goods_query(const Scope& scope, const Extensions& extensions, const nlohmann::json& request);

// {data, total} of full records.
nlohmann::json list_goods(const Scope& scope, const Extensions& extensions, const nlohmann::json& request);

Result<nlohmann::json> get_goods(const Scope& scope, const Extensions& extensions, const nlohmann::json& request);

// The goods whose own or entry code is `code`; null when none.
nlohmann::json goods_by_code(const Scope& scope, const Extensions& extensions, const nlohmann::json& request);

}  // namespace cloud::goods
