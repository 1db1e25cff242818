#pragma once
// The files that arrived in a company's storage folder, as the file
// library lists them.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cloud/db/connection.hpp"
#include "cloud/domain/result.hpp"

namespace cloud::storage {

struct FileListing {
    std::string company_id;
    std::string file_type;     // "0" all, "1" pictures, "2" documents, "3" video, "4" audio, "5" the rest
    std::string address_base;  // "https://host:port" of the storage
};

// The kind ("1"–"5") of a file by its extension, compared in lower case.
std::string file_kind(std::string extension);

// Whether `url` is the address of a file this cloud stores for `company_id`
// ("https://host/cloud-file/<company>/..."), arrived and not removed.
bool is_company_file(db::Connection& db, std::string_view company_id, const std::string& url);

// {records}: the company's arrived uploads of the kind, newest first, each
// {id, name, extendName, src, isDir, size (KB rounded up), updateTime, filePath}.
// An unknown kind is refused.
Result<nlohmann::json> list_company_files(db::Connection& db, const FileListing& listing);

}  // namespace cloud::storage
