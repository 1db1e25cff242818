#pragma once
// Sales orders as the source of delivery documents.
#include <string_view>

#include "cloud/deliver/deliver_record.hpp"
#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"

namespace cloud::deliver {

inline constexpr std::string_view sales_kind = "sales";

// `order` linked to the sales order `id` of the company that the caller
// sees, live and not completed: its number, customer and goods.
Result<DeliverOrder> link_sales_order(const Scope& scope, DeliverOrder order, std::string_view id);

}  // namespace cloud::deliver
