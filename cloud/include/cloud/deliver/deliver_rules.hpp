#pragma once
// Who may do what with a delivery document, by its state, its creator and
// the caller's codes; the screens only hide what these refuse. The codes
// the catalogue lacks (completing, cancelling waybills, express templates)
// are held by administrators only until it gains them.
#include <string>

#include "cloud/deliver/deliver_record.hpp"
#include "cloud/domain/membership.hpp"

namespace cloud::deliver {

namespace codes {
inline constexpr char manage[] = "deliver-manage";
inline constexpr char query[] = "deliver-orders-query";
inline constexpr char create[] = "deliver-orders-create";
inline constexpr char approve[] = "deliver-orders-approve";
inline constexpr char remove[] = "deliver-orders-delete";
inline constexpr char print[] = "deliver-orders-print";
inline constexpr char sales_query[] = "sales-orders-query";
inline constexpr char sales_deliver[] = "sales-orders-deliver";
}  // namespace codes

// The rights the catalogue does not list yet, checked as the administrator's.
bool may_complete_any(const Membership& member);
bool may_cancel_waybills(const Membership& member);
bool may_manage_templates(const Membership& member);

bool may_approve(const DeliverOrder& order, const Membership& member);
bool may_complete(const DeliverOrder& order, const Membership& member);
bool may_edit(const DeliverOrder& order, const Membership& member);
// Voiding takes the waybills back first, which needs the cancel right.
bool may_void(const DeliverOrder& order, const Membership& member);
bool sees(const DeliverOrder& order, const Membership& member);

}  // namespace cloud::deliver
