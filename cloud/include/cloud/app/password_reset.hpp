#pragma once
// `pelor-cloud --data DIR --reset-password LOGIN`: a lost password's way
// back. The new random password is printed once; the account's sessions end.
#include <iosfwd>
#include <string>

#include "cloud/app/options.hpp"
#include "cloud/db/store.hpp"

namespace cloud::app {

// Throws std::runtime_error when no account is named `login`.
void reset_password(db::Store& store, const std::string& login, std::ostream& out);

// Over the data folder of `options`; throws when it holds no local cloud.
void reset_password(const Options& options, std::ostream& out);

}  // namespace cloud::app
