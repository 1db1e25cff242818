/*
 * Issues bill numbers per company and bill type, each made of the rule's prefix, a date part
 * rendered from the rule, and a zero-padded sequence. next_number first seeds default rules for
 * the company and loads the rule for the type. It then picks the next sequence, restarting it when
 * the date part differs from the stored period, and tries numbers until take_number claims one in
 * bill_numbers. The sequence and period of the claimed number are then written back to the rule.
 * assign_number claims a number given by the caller, or falls back to next_number when none is
 * given.
 */
#include "cloud/numbering/bill_numbers.hpp"

#include <algorithm>
#include <ctime>

#include "cloud/crypto/random.hpp"
#include "cloud/local_time.hpp"
#include "cloud/numbering/rule_format.hpp"

namespace cloud::numbering {
namespace {

// Sequences that are all taken by hand cannot keep the loop going forever.
constexpr int max_attempts = 10000;

// One bill_no_rules row: digits comes from set_num, start from init_seq_no, sequence is the last
// issued value and period is the date part it was issued under.
struct Rule {
    std::string prefix;
    std::string rule;
    int digits = 3;
    std::int64_t start = 1;
    std::int64_t sequence = 0;
    std::string period;
};

// Gives nullopt when the company has no rule row for the type; the constructor reads the columns
// by their position in the SELECT.
std::optional<Rule> load_rule(db::Connection& connection, std::string_view company_id, std::string_view bill_type) {
    auto statement = connection.query(
        "SELECT prefix, rule, set_num, init_seq_no, sequence, period FROM bill_no_rules WHERE company_id = ? AND bill_type = ?", company_id,
        bill_type);
    if (!statement.next()) return std::nullopt;
    return Rule{statement.text(0),    statement.text(1),    static_cast<int>(statement.integer(2)),
                statement.integer(3), statement.integer(4), statement.text(5)};
}

}  // namespace

const std::vector<BillType>& bill_types() {
    static const std::vector<BillType> types{
        {"sales", "销售单", "XS"},           {"sales-refund", "销退单", "XT"}, {"purchase", "采购单", "CG"},
        {"purchase-refund", "购退单", "CT"}, {"receipt", "收款单", "SK"},      {"payment", "付款单", "FK"},
        {"chargeoff", "核销单", "HX"},       {"finTransfer", "转账单", "ZZ"},  {"dailyIncpay", "收支单", "SZ"},
        {"stock", "库存单", "KC"},           {"invetak", "盘点单", "PD"},      {"transfer", "调拨单", "DB"},
        {"deliver", "发货单", "FH"},
    };
    return types;
}

// Seeds one default rule per bill type (YYYYMMDD, 3 digits, start 1, sequence 0), with sort
// following the order of bill_types. INSERT OR IGNORE leaves rows that are already stored, and any
// edits to them, untouched.
void ensure_rules(db::Connection& connection, std::string_view company_id, std::int64_t now_ms) {
    std::int64_t order = 0;
    for (const auto& type : bill_types()) {
        connection.run(
            "INSERT OR IGNORE INTO bill_no_rules (id, company_id, bill_type, name, prefix, rule, set_num, init_seq_no, "
            "sequence, sort, create_time) VALUES (?, ?, ?, ?, ?, 'YYYYMMDD', 3, 1, 0, ?, ?)",
            crypto::new_id(), company_id, type.key, type.name, type.prefix, order++, now_ms);
    }
}

Issued next_number(db::Connection& connection, std::string_view company_id, std::string_view bill_type, std::int64_t now_ms) {
    const auto known = std::find_if(bill_types().begin(), bill_types().end(), [&](const BillType& type) { return type.key == bill_type; });
    if (known == bill_types().end()) return {{}, "未知的单据类型：" + std::string{bill_type}};
    ensure_rules(connection, company_id, now_ms);
    auto rule = load_rule(connection, company_id, bill_type);
    if (!rule) return {{}, "未找到单号规则"};
    const std::string date = date_text(rule->rule, local_time(now_ms));
    // A new date part starts the sequence again from the start value.
    std::int64_t sequence = date == rule->period ? std::max(rule->sequence + 1, rule->start) : rule->start;
    // Each pass that fails to claim a number moves on to the next sequence. The loop ends after
    // max_attempts tries or as soon as the connection reports an error.
    for (int attempt = 0; attempt < max_attempts && connection.ok(); ++attempt, ++sequence) {
        std::string number = compose(rule->prefix, date, sequence, rule->digits);
        if (!take_number(connection, company_id, bill_type, number)) continue;
        // Storing the sequence actually issued, not the first one tried, makes the next call
        // continue after the numbers that were skipped.
        connection.run("UPDATE bill_no_rules SET sequence = ?, period = ? WHERE company_id = ? AND bill_type = ?", sequence, date,
                       company_id, bill_type);
        return {std::move(number), {}};
    }
    return {{}, "单号已用尽，请修改单号规则"};
}

// Gives true only when the insert changed exactly one row. An insert the table ignores changes
// none, so false means this number could not be claimed.
bool take_number(db::Connection& connection, std::string_view company_id, std::string_view bill_type, std::string_view number) {
    return connection.run("INSERT OR IGNORE INTO bill_numbers (company_id, number, bill_type) VALUES (?, ?, ?)", company_id, number,
                          bill_type) == 1;
}

Issued assign_number(db::Connection& connection, std::string_view company_id, std::string_view bill_type, std::string_view given,
                     std::int64_t now_ms) {
    // An empty given number means the caller wants one generated from the rule.
    if (given.empty()) return next_number(connection, company_id, bill_type, now_ms);
    if (!take_number(connection, company_id, bill_type, given)) return {{}, "单据编号已存在：" + std::string{given}};
    return {std::string{given}, {}};
}

}  // namespace cloud::numbering
