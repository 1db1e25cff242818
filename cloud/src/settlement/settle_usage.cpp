/*
 * Registers usage checks with masterdata::Usage for accounting subjects, matched on subject_id,
 * and for customers and suppliers, matched on biz_id. Each check answers a message ending with the
 * number of the first unvoided settlement record that refers to the id, or an empty string when
 * none does.
 */
#include "cloud/settlement/settle_usage.hpp"

#include <string>

namespace cloud::settlement {
namespace {

using masterdata::Entry;

// `column` is spliced into the SQL text rather than bound, so only the fixed column names passed
// below reach it.
std::string named_by(db::Connection& db, std::string_view company_id, std::string_view column, std::string_view id,
                     std::string_view message) {
    auto row =
        db.query("SELECT orders_no FROM settle_orders WHERE company_id = ? AND " + std::string{column} + " = ? AND voided = 0 LIMIT 1",
                 company_id, id);
    return row.next() ? std::string{message} + row.text(0) : std::string{};
}

}  // namespace

void register_usage(masterdata::Usage& usage) {
    usage.add_check(Entry::acc_subject, [](db::Connection& db, std::string_view company_id, std::string_view id) {
        return named_by(db, company_id, "subject_id", id, "科目已被收支单使用：");
    });
    for (const auto entry : {Entry::customer, Entry::supplier}) {
        usage.add_check(entry, [](db::Connection& db, std::string_view company_id, std::string_view id) {
            return named_by(db, company_id, "biz_id", id, "往来单位已被结算单据使用：");
        });
    }
}

}  // namespace cloud::settlement
