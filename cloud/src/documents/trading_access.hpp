#pragma once
// Who may read and step a trading document: the rules of the document
// screens, checked here because the screens only hide buttons.
#include <initializer_list>
#include <string>
#include <string_view>

#include "cloud/company/membership.hpp"
#include "cloud/documents/kinds.hpp"
#include "trading_record.hpp"
#include "cloud/domain/result.hpp"

namespace cloud::documents {

inline constexpr char query_all[] = "query-orders-all";
inline constexpr char approve_all[] = "approve-orders-all";
inline constexpr char delete_all[] = "delete-orders-all";

// `prefix` + "-" + `step`: "sales-orders" + "approve".
std::string kind_code(const Kind& kind, std::string_view step);
bool holds_any(const company::Membership& member, std::initializer_list<std::string> codes);

// The creator or the salesman of the document.
bool owns(const TradingOrder& order, const company::Membership& member);
// Without "query-orders-all" a member sees only documents they own.
bool sees(const TradingOrder& order, const company::Membership& member);
// Purchase and cost figures are shown to members holding both price codes.
bool hides_costs(const company::Membership& member);

Refusal denied();
Refusal missing();

}  // namespace cloud::documents
