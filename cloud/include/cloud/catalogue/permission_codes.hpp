#pragma once
// The permission codes actions require, named once; each is a code of the
// catalogue (cloud/data/permissions.json).

namespace cloud::catalogue::codes {

// The administrator mark: administration pages and their actions.
inline constexpr char administrator[] = "manager-admin";

inline constexpr char goods_edit[] = "goods-edit";
inline constexpr char goods_delete[] = "goods-delete";
inline constexpr char goods_export[] = "goods-export";
inline constexpr char goods_import[] = "goods-import";
inline constexpr char goods_category_edit[] = "goods-category-edit";
inline constexpr char goods_category_delete[] = "goods-category-delete";
inline constexpr char goods_brand_edit[] = "goods-brand-edit";
inline constexpr char goods_brand_delete[] = "goods-brand-delete";
inline constexpr char goods_units_edit[] = "goods-units-edit";
inline constexpr char goods_units_delete[] = "goods-units-delete";

inline constexpr char party_category_edit[] = "store-cates-edit";
inline constexpr char party_category_delete[] = "store-cates-delete";
inline constexpr char party_tag_edit[] = "store-tags-edit";
inline constexpr char party_tag_delete[] = "store-tags-delete";

inline constexpr char warehouse_create[] = "stock-warehouse-create";
inline constexpr char warehouse_delete[] = "stock-warehouse-delete";
// Locking a warehouse belongs to stock counts.
inline constexpr char stock_count_create[] = "stock-invetak-create";

inline constexpr char finance_manage[] = "finance-manage";

}  // namespace cloud::catalogue::codes
