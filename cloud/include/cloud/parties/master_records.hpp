#pragma once
// The descriptions of the party master data: customer and supplier groups,
// sales areas (kept as groups of the type "area") and tags.
#include "cloud/masterdata/record_type.hpp"

namespace cloud::parties {

const masterdata::RecordType& category_record();
const masterdata::RecordType& tag_record();

}  // namespace cloud::parties
