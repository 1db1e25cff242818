#pragma once
// Saving a goods: the record rules, the company's references (categories,
// brand, supplier), entry ids, the goods code and the figures the caller
// may not see or change.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/goods/goods_extensions.hpp"
#include "cloud/goods/goods_record.hpp"

namespace cloud::goods {

// What the caller's membership lets it see: "bid-price" and "cost-price",
// or "all-price" for both. The one rule for every answer and export.
PriceView price_view(const Scope& scope);

// Creates the goods when `goods_id` is empty, else changes it; answers its id.
Result<std::string> save_goods(const Scope& scope, const Extensions& extensions, std::string_view goods_id, const nlohmann::json& data);

// Checks and stores `goods` over `stored` (nothing for a new goods):
// entries keep their ids, the cloud's own figures stay as stored.
Result<std::string> commit_goods(const Scope& scope, const Extensions& extensions, Goods goods, const std::optional<Goods>& stored);

// The extensions' after-save hooks over the written goods `goods_id` and the
// fields it was saved from, in the order they registered.
Outcome after_save(const Scope& scope, const Extensions& extensions, std::string_view goods_id, const nlohmann::json& data);

}  // namespace cloud::goods
