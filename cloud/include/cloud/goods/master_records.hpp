#pragma once
// The descriptions of the goods master data: the category tree, brands,
// units and the variant properties.
#include "cloud/masterdata/record_type.hpp"

namespace cloud::goods {

const masterdata::RecordType& category_record();
const masterdata::RecordType& brand_record();
const masterdata::RecordType& unit_record();
const masterdata::RecordType& prop_record();

}  // namespace cloud::goods
