/*
 * Registers the upload and download routes for stored files. A POST to the root streams a
 * multipart form through UploadForm, which caps each field's size and checks the signed id and key
 * with Uploads as soon as the file part begins. Only a form that is signed and fully read reaches
 * Uploads::receive. A GET of any other path asks Uploads to locate the file and serves it,
 * answering 404 when it is absent or cannot be read.
 */
#include "cloud/app/guarded_server.hpp"
#include "cloud/app/routes.hpp"

namespace cloud::app {
namespace {

// The form's text fields are a few short values.
constexpr std::size_t max_field_bytes = 4096;

// Reads the upload form part by part: the signed `id` and `key` come before
// the file, and an upload nobody signed is refused before its bytes are held.
class UploadForm {
public:
    explicit UploadForm(const storage::Uploads& uploads) : uploads_(uploads) {}

    // Relies on the form sending id and key before the file: when the file part starts, only the
    // values gathered so far are checked, and returning false stops the read.
    bool begin_part(const httplib::MultipartFormData& part) {
        current_ = part.name;
        if (current_ != "file") return true;
        signed_ = uploads_.expects(id, key);
        return signed_;
    }

    // Collects the current part's bytes: the file up to max_upload_bytes, and id and key up to
    // 4096 bytes each; going over refuses the upload. Bytes of other parts are dropped, and each
    // such chunk is only bounded by the field limit.
    bool add(const char* data, std::size_t length) {
        std::string* target = current_ == "file" ? &file : current_ == "id" ? &id : current_ == "key" ? &key : nullptr;
        const std::size_t limit = current_ == "file" ? storage::max_upload_bytes : max_field_bytes;
        if (!target) return length <= limit;  // the other fields are not needed
        if (target->size() + length > limit) return false;
        target->append(data, length);
        return true;
    }

    bool complete() const { return signed_; }

    std::string id;
    std::string key;
    std::string file;

private:
    const storage::Uploads& uploads_;
    std::string current_;
    bool signed_ = false;
};

}  // namespace

void answer_http_rejection(httplib::Response& response, const Rejection& rejection) {
    response.status = rejection.status;
    response.set_header("X-Content-Type-Options", "nosniff");
    set_uncompressed(response, rejection.message, "text/plain; charset=utf-8");
}

void add_storage_routes(httplib::Server& server, storage::Uploads& uploads) {
    server.Post("/", [&uploads](const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& read) {
        response.set_header("X-Content-Type-Options", "nosniff");
        if (!request.is_multipart_form_data()) {
            response.status = 400;
            return;
        }
        UploadForm form{uploads};
        const bool read_whole = read([&](const httplib::MultipartFormData& part) { return form.begin_part(part); },
                                     [&](const char* data, std::size_t length) { return form.add(data, length); });
        // An unsigned or cut-off upload answers 403 and asks for the connection to be closed after
        // the answer.
        if (!read_whole || !form.complete()) {
            response.status = 403;
            close_after_answer(response);
            return;
        }
        // receive still decides on the collected values, so even a signed form can be refused
        // here.
        response.status = uploads.receive(form.id, form.key, form.file) ? 200 : 403;
    });
    server.Get(R"(/.+)", [&uploads](const httplib::Request& request, httplib::Response& response) {
        const auto file = uploads.locate(request.path);
        if (file && send_stored_file(response, *file, request.path)) return;
        response.status = 404;
        response.set_header("X-Content-Type-Options", "nosniff");
    });
}

}  // namespace cloud::app
