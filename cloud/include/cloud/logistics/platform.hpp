#pragma once
// The logistics platform that issues express waybills, reached the way the
// print relay is: JSON over POST with a bearer key, https off this machine,
// 8 s. Operations:
//   "token" {appKey, accessCode} -> {token}
//   "waybill-templates" {token, cpCode} -> [{_id, name}]
//   "subscriptions" {token} -> [{cpCode}]
//   "waybills" {requestId, token, cpCode, waybillTemplate, channel, sender,
//               receiver, orderNo, goodsName, weight, volume}
//     -> [{waybillCode, cpCode, cpName, printData {data, templateURL, signature}}]
//   "cancel" {token, cpCode, waybillCodes} -> {}
// A refusal answers {message}. Unset (no address), every call is refused.
//
// What the cloud relies on: "waybills" is idempotent by `requestId`. A
// request repeating an id the platform has issued for answers the same
// waybills and issues none; an id the platform refused with a message
// issued nothing. A call left without an answer may still have issued, so
// its id is repeated until an answer comes.
#include <memory>
#include <string>

#include "cloud/printing/relay.hpp"

namespace cloud::logistics {

using Platform = printing::Relay;

// Throws std::invalid_argument for an address neither https nor on the
// loopback: the calls carry the companies' authorisation tokens.
std::unique_ptr<Platform> http_platform(std::string url, std::string key);

// The refusal of a call that got no answer (time-out, connection): the
// platform may have acted on it.
inline constexpr const char* unanswered_code = "LOGISTICS_PLATFORM_UNREACHABLE";
inline bool unanswered(const Refusal& refusal) { return refusal.code == unanswered_code; }

}  // namespace cloud::logistics
