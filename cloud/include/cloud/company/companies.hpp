#pragma once
// Creating a company: the company, its creator's membership and the records
// every company starts with.
#include <cstdint>
#include <string>

#include "cloud/db/connection.hpp"

namespace cloud::company {

struct NewCompany {
    std::string name;
    std::string contact;
    std::string creator_uid;
    std::string member_name;
};

// Returns the new company's id; it becomes the creator's default company.
std::string create_company(db::Connection& db, const NewCompany& company, std::int64_t now_ms);

// The preset fund accounts and the default warehouse.
void create_builtin_records(db::Connection& db, const std::string& company_id, const std::string& creator_uid, std::int64_t now_ms);

}  // namespace cloud::company
