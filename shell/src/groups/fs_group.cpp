// write_file: the body is the file's bytes; headers x-path (percent-encoded
// path or file: URL) and x-options (percent-encoded JSON {append, create,
// createNew, mode}) -> null. exists {path} -> boolean. Paths outside the
// grants' scopes and the dialog-picked paths fail with "forbidden path: ".
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "shell/assets.hpp"
#include "shell/groups.hpp"
#include "simple_group.hpp"

namespace shell::groups {

namespace {

// A path argument may be a plain path or a file: URL.
std::optional<std::string> checked_path(const CallPtr& call, const std::string& given, std::string& error) {
    // A file: URL is converted to a local path, and an unconvertible URL becomes an empty path
    // that must still pass normalization and the checks. The path passes only if the call's scope
    // allows it or a save dialog picked it. The error quotes the path as given.
    std::string path = given;
    if (path.starts_with("file://")) {
        GCharPtr local(g_filename_from_uri(path.c_str(), nullptr, nullptr));
        path = local ? local.get() : "";
    }
    auto normal = scope::normalize(path);
    if (!normal || !(scope::path_allowed(call->scope, call->app.folders(), *normal) || call->app.path_picked(*normal))) {
        error = "forbidden path: " + given;
        return std::nullopt;
    }
    return normal;
}

std::optional<std::string> write_all(const std::string& path, const std::string& data, const Json& options) {
    // Flags: append or else truncate, and create unless create is false, though createNew forces
    // it. createNew also adds O_EXCL, so an existing file fails. Example: {append: true, create:
    // false} opens O_WRONLY|O_APPEND only and fails if the file is missing.
    int flags = O_WRONLY | O_CLOEXEC;
    flags |= options.value("append", false) ? O_APPEND : O_TRUNC;
    if (options.value("create", true) || options.value("createNew", false)) flags |= O_CREAT;
    if (options.value("createNew", false)) flags |= O_EXCL;
    // The mode only applies when the file is created; the default is 0644.
    const mode_t mode = options.value("mode", 0644);
    int fd = ::open(path.c_str(), flags, mode);
    if (fd < 0) return "failed to open file at path: " + path + " with error: " + std::strerror(errno);
    std::size_t written = 0;
    // Loops because write may accept fewer bytes than asked. An interrupted write is retried, and
    // any other error closes the descriptor and reports errno.
    while (written < data.size()) {
        ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::string error = std::string("failed to write file: ") + std::strerror(errno);
            ::close(fd);
            return error;
        }
        written += static_cast<std::size_t>(n);
    }
    // A failing close is also reported as a write failure.
    if (::close(fd) != 0) return std::string("failed to write file: ") + std::strerror(errno);
    return std::nullopt;
}

void write_file(const CallPtr& call) {
    // The path travels in a percent-encoded header because the body carries the raw file bytes.
    const std::string given = assets::percent_decode(call->header("x-path"));
    if (given.empty()) return call->respond(Error{"write_file needs a path"});
    Json options = Json::object();
    if (auto raw = call->header("x-options"); !raw.empty()) {
        // Parsing does not throw. Malformed JSON comes back discarded and is answered as an error,
        // as is valid JSON that is not an object.
        options = Json::parse(assets::percent_decode(raw), nullptr, false);
        if (options.is_discarded() || !options.is_object()) return call->respond(Error{"invalid write_file options"});
    }
    std::string error;
    auto path = checked_path(call, given, error);
    if (!path) return call->respond(Error{error});
    if (auto failure = write_all(*path, call->body, options)) return call->respond(Error{*failure});
    call->respond(Json(nullptr));
}

void exists(const CallPtr& call) {
    std::string error;
    auto path = checked_path(call, text_arg(call->args, "path"), error);
    if (!path) return call->respond(Error{error});
    std::error_code ignored;
    // Filesystem errors are ignored, so a location that cannot be examined answers false rather
    // than failing.
    call->respond(Json(std::filesystem::exists(*path, ignored)));
}

}  // namespace

std::unique_ptr<Group> fs() {
    return std::make_unique<SimpleGroup>("fs", [](App& app, const std::string& prefix) {
        app.add_command(prefix + "write_file", {Runs::worker, write_file});
        app.add_command(prefix + "exists", {Runs::worker, exists});
    });
}

}  // namespace shell::groups
