/*
 * Registers deletion checks that refuse to remove a warehouse or goods entry while stock data
 * still refers to it. refuse_when binds one SQL text and one message into a masterdata::UsageCheck
 * closure. The closure returns the message when the query yields any row, and an empty string
 * otherwise. Each entry kind gets two checks: one over orders and records, and one over transfers
 * and counts.
 */
#include "cloud/stock/stock_usage.hpp"

#include <string>

namespace cloud::stock {
namespace {

// The SQL must hold exactly four placeholders in the order company, id, company, id, one pair per
// UNION ALL branch, because the closure binds its two values twice in that order.
masterdata::UsageCheck refuse_when(std::string sql, std::string message) {
    return [sql = std::move(sql), message = std::move(message)](db::Connection& db, std::string_view company_id, std::string_view id) {
        auto row = db.query(sql, company_id, id, company_id, id);
        // A single row is enough to refuse; an empty string means the entry is not in use.
        return row.next() ? message : std::string{};
    };
}

}  // namespace

void register_usage(masterdata::Usage& usage) {
    // Only non-voided orders block a warehouse, and records block only while remain_count is
    // non-zero, so emptied records allow deletion.
    usage.add_check(masterdata::Entry::warehouse,
                    refuse_when("SELECT 1 FROM stock_orders WHERE company_id = ? AND warehouse_id = ? AND voided = 0 UNION ALL "
                                "SELECT 1 FROM stock_records WHERE company_id = ? AND warehouse_id = ? AND remain_count <> 0 LIMIT 1",
                                "该仓库已有库存单据或库存记录，不能删除"));
    usage.add_check(masterdata::Entry::goods,
                    refuse_when("SELECT 1 FROM stock_order_lines l JOIN stock_orders o ON o.id = l.orders_id WHERE l.company_id = ? "
                                "AND l.goods_id = ? AND o.voided = 0 UNION ALL "
                                "SELECT 1 FROM stock_records WHERE company_id = ? AND goods_id = ? AND remain_count <> 0 LIMIT 1",
                                "该商品已有库存单据或库存记录，不能删除"));
    // A transfer matches a warehouse whether it is the outgoing or the receiving side.
    usage.add_check(masterdata::Entry::warehouse,
                    refuse_when("SELECT 1 FROM stock_transfers WHERE company_id = ? AND voided = 0 AND ? IN (out_warehouse_id, "
                                "into_warehouse_id) UNION ALL "
                                "SELECT 1 FROM stock_counts WHERE company_id = ? AND voided = 0 AND warehouse_id = ? LIMIT 1",
                                "该仓库已有调拨单或盘点单，不能删除"));
    usage.add_check(masterdata::Entry::goods,
                    refuse_when("SELECT 1 FROM stock_transfer_lines l JOIN stock_transfers t ON t.id = l.orders_id WHERE l.company_id = ? "
                                "AND l.goods_id = ? AND t.voided = 0 UNION ALL "
                                "SELECT 1 FROM stock_count_lines l JOIN stock_counts c ON c.id = l.orders_id WHERE l.company_id = ? "
                                "AND l.goods_id = ? AND c.voided = 0 LIMIT 1",
                                "该商品已有调拨单或盘点单，不能删除"));
}

}  // namespace cloud::stock
