#pragma once
// The conditions stock reads share over a table aliased "b" that keeps
// stock per variant (`b.variant_id`) and warehouse (`b.warehouse_id`).

namespace cloud::stock {

// The variant a sent entry id belongs to: its base entry of the same name;
// goods without variants keep their stock under ''.
inline constexpr char variant_condition[] =
    "(b.variant_id = '' OR b.variant_id IN (SELECT v.id FROM goods_skus s JOIN goods gg ON gg.id = s.goods_id JOIN goods_skus v "
    "ON v.goods_id = s.goods_id AND v.name = s.name AND v.unit = gg.unit WHERE s.id = ?))";

// The one variant a sent entry id names: its base entry of the same name,
// '' for an entry of goods without variants, and an id no entry has any
// more as it is (a removed variant's record).
inline constexpr char exact_variant_condition[] =
    "b.variant_id = COALESCE((SELECT v.id FROM goods_skus s JOIN goods gg ON gg.id = s.goods_id JOIN goods_skus v ON v.goods_id = "
    "s.goods_id AND v.name = s.name AND v.unit = gg.unit WHERE s.id = ? AND s.name <> ''), (SELECT '' FROM goods_skus WHERE id = ?), ?)";

}  // namespace cloud::stock
