#pragma once
// The permission codes actions require, named once; each is a code of the
// catalogue (cloud/data/permissions.json).
#include <string_view>

namespace cloud::catalogue::codes {

// The administrator mark: administration pages and their actions.
inline constexpr std::string_view administrator = "manager-admin";

inline constexpr std::string_view goods_edit = "goods-edit";
inline constexpr std::string_view goods_delete = "goods-delete";
inline constexpr std::string_view goods_category_edit = "goods-category-edit";
inline constexpr std::string_view goods_category_delete = "goods-category-delete";
inline constexpr std::string_view goods_brand_edit = "goods-brand-edit";
inline constexpr std::string_view goods_brand_delete = "goods-brand-delete";
inline constexpr std::string_view goods_units_edit = "goods-units-edit";
inline constexpr std::string_view goods_units_delete = "goods-units-delete";

inline constexpr std::string_view party_category_edit = "store-cates-edit";
inline constexpr std::string_view party_category_delete = "store-cates-delete";
inline constexpr std::string_view party_tag_edit = "store-tags-edit";
inline constexpr std::string_view party_tag_delete = "store-tags-delete";

inline constexpr std::string_view warehouse_create = "stock-warehouse-create";
inline constexpr std::string_view warehouse_delete = "stock-warehouse-delete";
// Locking a warehouse belongs to stock counts.
inline constexpr std::string_view stock_count_create = "stock-invetak-create";

inline constexpr std::string_view finance_manage = "finance-manage";

}  // namespace cloud::catalogue::codes
