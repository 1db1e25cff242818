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

inline constexpr char customer_edit[] = "store-edit";
inline constexpr char customer_delete[] = "store-delete";
inline constexpr char customer_export[] = "store-export";
inline constexpr char customer_import[] = "store-import";
// Without these a member sees, and changes, only the customers related to them.
inline constexpr char customers_query_all[] = "query-store-all";
inline constexpr char customers_update_all[] = "update-store-all";
inline constexpr char supplier_create[] = "supplier-create";
inline constexpr char supplier_delete[] = "supplier-delete";

inline constexpr char warehouse_create[] = "stock-warehouse-create";
inline constexpr char warehouse_delete[] = "stock-warehouse-delete";
// Locking a warehouse belongs to stock counts.
inline constexpr char stock_count_create[] = "stock-invetak-create";

inline constexpr char finance_manage[] = "finance-manage";

// The stock query and its corrections, and the stock warnings.
inline constexpr char stock_query[] = "stock-query";
inline constexpr char stock_goods_export[] = "stock-goods-export";
inline constexpr char stock_goods_delete[] = "stock-goods-delete";
inline constexpr char stock_edit_count[] = "stock-edit-count";
inline constexpr char stock_edit_cost[] = "stock-edit-cost";
inline constexpr char stock_warning[] = "stock-warning";

}  // namespace cloud::catalogue::codes
