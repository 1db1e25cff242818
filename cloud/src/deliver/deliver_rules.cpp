/*
 * Permission rules for delivery orders, combining an order's state with what the member holds.
 * Administrators may complete, cancel waybills, manage templates and void any order. Approvers may
 * edit until state 2.
 */
#include "cloud/deliver/deliver_rules.hpp"

#include "cloud/catalogue/permission_codes.hpp"

namespace cloud::deliver {
namespace {

bool administrator(const Membership& member) { return member.holds(catalogue::codes::administrator); }

bool approver(const Membership& member) { return member.holds(codes::approve) || member.holds(approve_all); }

}  // namespace

bool may_complete_any(const Membership& member) { return administrator(member); }
bool may_cancel_waybills(const Membership& member) { return administrator(member); }
bool may_manage_templates(const Membership& member) { return administrator(member); }

bool may_approve(const DeliverOrder& order, const Membership& member) { return order.state == 0 && approver(member); }

bool may_complete(const DeliverOrder& order, const Membership& member) { return order.state == 1 && may_complete_any(member); }

bool may_edit(const DeliverOrder& order, const Membership& member) {
    if (order.state >= 2) return false;
    const bool own = owns(member, order.create_uid) || administrator(member);
    // Owners and administrators may edit only in state 0, while approvers may edit in state 0 or
    // 1; e.g. an owner cannot edit an approved order.
    return (own && order.state == 0) || approver(member);
}

bool may_void(const DeliverOrder& order, const Membership& member) {
    if (administrator(member)) return true;
    // Once waybill results exist, only an administrator may void.
    if (!order.express_rets.empty()) return false;
    if (owns(member, order.create_uid) && order.state == 0) return true;
    // Without approve_all or remove, a non-owner cannot void even a state-0 order.
    return (member.holds(approve_all) || member.holds(codes::remove)) && (order.state == 0 || order.state == 1);
}

bool sees(const DeliverOrder& order, const Membership& member) { return cloud::sees(member, order.create_uid); }

}  // namespace cloud::deliver
