#pragma once
// The goods tables: reading and writing whole records of one company.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cloud/db/connection.hpp"
#include "cloud/goods/goods_record.hpp"

namespace cloud::goods {

std::optional<Goods> load_goods(db::Connection& db, std::string_view company_id, std::string_view id);
// The records of `ids`, in that order; ids of no goods are left out.
std::vector<Goods> load_goods_list(db::Connection& db, std::string_view company_id, const std::vector<std::string>& ids);

// Inserts the record, or replaces `stored`, the one of the same id as
// loaded, with it and its entries; `initials` is the search text of its name.
void write_goods(db::Connection& db, std::string_view company_id, const Goods& goods, const std::string& initials,
                 const std::optional<Goods>& stored);

// The goods that has `code` as its own code, else as an entry code.
std::optional<std::string> goods_id_by_code(db::Connection& db, std::string_view company_id, std::string_view code);
// The goods whose own code is `code`.
std::optional<std::string> goods_id_by_own_code(db::Connection& db, std::string_view company_id, std::string_view code);
bool code_taken(db::Connection& db, std::string_view company_id, std::string_view code, std::string_view except_id);

void delete_goods(db::Connection& db, std::string_view company_id, std::string_view id);

}  // namespace cloud::goods
