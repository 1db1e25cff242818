/*
 * Registers delete-time checks that keep goods categories, brands, units and suppliers from being
 * removed while goods of the same company still refer to them. It also deletes one goods record
 * once its own checks pass. Each check is a query bound with the company id and then the record
 * id, and finding any row yields the refusal message.
 */
#include "cloud/goods/goods_usage.hpp"

#include <string>

#include "cloud/goods/goods_store.hpp"

namespace cloud::goods {
namespace {

using masterdata::Entry;

// The returned check yields the message when the query finds at least one row and an empty string
// otherwise, so an empty result means no objection.
masterdata::UsageCheck refuse_when(std::string sql, std::string message) {
    return [sql = std::move(sql), message = std::move(message)](db::Connection& db, std::string_view company_id, std::string_view id) {
        auto row = db.query(sql, company_id, id);
        return row.next() ? message : std::string{};
    };
}

}  // namespace

void register_usage(masterdata::Usage& usage) {
    usage.add_check(Entry::goods_category,
                    refuse_when("SELECT 1 FROM goods g, json_each(g.cids) c WHERE g.company_id = ? AND c.value = ? LIMIT 1",
                                "该分类下还有商品，不能删除"));
    usage.add_check(Entry::goods_brand,
                    refuse_when("SELECT 1 FROM goods WHERE company_id = ? AND brand_id = ? LIMIT 1", "该品牌已被商品使用，不能删除"));
    // Goods name their units inside each unit_list entry, so the unit id is matched through
    // goods_units rows of the same company and name.
    usage.add_check(Entry::goods_unit,
                    refuse_when("SELECT 1 FROM goods g, json_each(g.unit_list) u JOIN goods_units n ON n.company_id = g.company_id "
                                "AND n.name = json_extract(u.value, '$.unit') WHERE g.company_id = ? AND n.id = ? LIMIT 1",
                                "该单位已被商品使用，不能删除"));
    usage.add_check(Entry::supplier, refuse_when("SELECT 1 FROM goods WHERE company_id = ? AND supplier_id = ? LIMIT 1",
                                                 "该供应商已被商品设为默认供应商，不能删除"));
}

Outcome delete_goods_record(const Scope& scope, const masterdata::Usage& usage, std::string_view goods_id) {
    // A missing record is reported before any usage check runs.
    if (!load_goods(scope.db, scope.company_id, goods_id)) return Refusal{"NOT_FOUND", "商品不存在"};
    if (auto refusal = usage.refusal(scope.db, Entry::goods, scope.company_id, goods_id); !refusal.empty()) {
        return Refusal{"IN_USE", std::move(refusal)};
    }
    delete_goods(scope.db, scope.company_id, goods_id);
    return done();
}

}  // namespace cloud::goods
