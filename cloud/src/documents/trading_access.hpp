#pragma once
// Who may read and step a trading document: the rules of the document
// screens, checked here because the screens only hide buttons.
#include <initializer_list>
#include <string>
#include <string_view>

#include "cloud/domain/membership.hpp"
#include "cloud/documents/kinds.hpp"
#include "cloud/documents/trading_record.hpp"
#include "cloud/domain/result.hpp"

namespace cloud::documents {

// `prefix` + "-" + `step`: "sales-orders" + "approve".
std::string kind_code(const Kind& kind, std::string_view step);
bool holds_any(const Membership& member, std::initializer_list<std::string> codes);

// The owner rule over the document's creator and salesman.
bool owns(const TradingOrder& order, const Membership& member);
bool sees(const TradingOrder& order, const Membership& member);

Refusal denied();
Refusal missing();

}  // namespace cloud::documents
