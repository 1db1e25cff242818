#pragma once
// The home page's figures at the scope's time: today's and this month's
// sales orders, this month's receipts and payments.
#include <nlohmann/json.hpp>

#include "cloud/domain/scope.hpp"

namespace cloud::reports {

// {dayData, monthData, receiptData, paymentData}
nlohmann::json home_figures(const Scope& scope);

}  // namespace cloud::reports
