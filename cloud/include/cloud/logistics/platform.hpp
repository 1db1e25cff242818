#pragma once
// The logistics platform that issues express waybills, reached the way the
// print relay is: JSON over POST with a bearer key, https off this machine,
// 8 s. Operations:
//   "token" {appKey, accessCode} -> {token}
//   "waybill-templates" {token, cpCode} -> [{_id, name}]
//   "subscriptions" {token} -> [{cpCode}]
//   "waybills" {token, cpCode, waybillTemplate, channel, sender, receiver,
//               orderNo, goodsName, weight, volume}
//     -> [{waybillCode, cpCode, cpName, printData {data, templateURL, signature}}]
//   "cancel" {token, cpCode, waybillCodes} -> {}
// A refusal answers {message}. Unset (no address), every call is refused.
#include <memory>
#include <string>

#include "cloud/printing/relay.hpp"

namespace cloud::logistics {

using Platform = printing::Relay;

// Throws std::invalid_argument for an address neither https nor on the
// loopback: the calls carry the companies' authorisation tokens.
std::unique_ptr<Platform> http_platform(std::string url, std::string key);

}  // namespace cloud::logistics
