#pragma once
// The tags, groups and sales area path a customer carries, kept as link
// rows, and what tag and group deletes must respect.
#include <string>
#include <string_view>
#include <vector>

#include "cloud/domain/result.hpp"
#include "cloud/domain/scope.hpp"
#include "cloud/masterdata/usage.hpp"

namespace cloud::parties {

// Replaces the party's links of `role` ("cate" or "area") with `ids`, in order.
void write_category_links(const Scope& scope, std::string_view party_id, std::string_view role, const std::vector<std::string>& ids);

// Refuses unless every id is a group of `type` in the scope's company.
Outcome check_categories(const Scope& scope, std::string_view type, const std::vector<std::string>& ids);
// Refuses unless `ids` is a path of sales areas from the top level down.
Outcome check_area_path(const Scope& scope, const std::vector<std::string>& ids);

// Replace the tags or the groups of every customer of `party_ids`, all or none.
Outcome set_customer_tags(const Scope& scope, const std::vector<std::string>& party_ids, const std::vector<std::string>& tag_ids);
Outcome set_customer_groups(const Scope& scope, const std::vector<std::string>& party_ids, const std::vector<std::string>& group_ids);

// Tag counts, the tag release and the group check on the usage entries.
void add_party_usage(masterdata::Usage& usage);

}  // namespace cloud::parties
