#pragma once
// The contact blocks of delivery: a document's receiver and sender, and the
// company's sender addresses. `addressfull` is always recomputed from the
// regions and the street address, never taken as sent.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/domain/result.hpp"

namespace cloud::deliver {

// The regions joined by a space, a space, then the street address.
std::string address_full(const nlohmann::json& regions, std::string_view address);

// A receiver or sender as sent: its known fields only, bounded, with
// `addressfull` recomputed. `complete` also requires a contact, a mobile or
// telephone number, regions with their code and a street address; each
// refusal names the block (`label`) and the field.
Result<nlohmann::json> read_contact(const nlohmann::json& sent, std::string_view label, bool complete);

// A fixed-line number: an optional area code (0 and two or three digits),
// optional dashes, seven or eight digits not starting with 0, an optional
// dash and extension of one to four digits.
bool is_telephone_number(std::string_view text);

}  // namespace cloud::deliver
