// Answers a custom-scheme request with a status, a body and headers.
#pragma once
#include <webkit2/webkit2.h>

#include <string>
#include <utility>
#include <vector>

namespace shell::bridge {

using Headers = std::vector<std::pair<std::string, std::string>>;

void finish(WebKitURISchemeRequest* request, int status, const std::string& mime, std::string body, const Headers& headers = {});

}  // namespace shell::bridge
