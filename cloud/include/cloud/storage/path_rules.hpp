#pragma once
// Which storage paths a user may upload to, and how a stored file is served.
#include <string>
#include <string_view>

#include "cloud/db/connection.hpp"

namespace cloud::storage {

// Paths already checked by `is_safe_relative_path`, without a leading "/":
//   cloud-file/<company>/<type>/… for an active member, <type> a plain word;
//   cloud-file/<own user id>/avatar/…;
//   temp-cloud-file/… and temp-print-file/….
bool may_upload(db::Connection& db, const std::string& user_id, std::string_view path);

// The company whose folder an upload to `path` by `user_id` lands in; empty
// for avatars, temporary files and paths the user may not upload to.
std::string upload_company(db::Connection& db, const std::string& user_id, std::string_view path);

struct ServedType {
    std::string content_type;
    bool attachment = false;  // Content-Disposition: attachment
};

// What a stored file goes out as. Users' folders serve only pictures, video
// and audio as themselves; anything a browser could run goes out as bytes.
ServedType served_type(std::string_view path);

}  // namespace cloud::storage
