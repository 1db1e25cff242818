#include "cloud/app/routes.hpp"

namespace cloud::app {
namespace {

std::string form_value(const httplib::Request& request, const std::string& name) {
    return request.has_file(name) ? request.get_file_value(name).content : std::string{};
}

}  // namespace

void answer_http_rejection(httplib::Response& response, const Rejection& rejection) {
    response.status = rejection.status;
    response.set_content(rejection.message, "text/plain; charset=utf-8");
}

void add_storage_routes(httplib::Server& server, storage::Uploads& uploads) {
    server.Post("/", [&uploads](const httplib::Request& request, httplib::Response& response) {
        if (!request.is_multipart_form_data() || !request.has_file("file")) {
            response.status = 400;
            return;
        }
        const bool stored = uploads.receive(form_value(request, "id"), form_value(request, "key"), form_value(request, "file"));
        response.status = stored ? 200 : 403;
    });
    server.Get(R"(/.+)", [&uploads](const httplib::Request& request, httplib::Response& response) {
        const auto file = uploads.locate(request.path);
        if (!file || !send_file(response, *file, FileOrigin::upload)) response.status = 404;
    });
}

}  // namespace cloud::app
