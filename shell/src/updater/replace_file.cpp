/*
 * Replaces an executable without ever leaving a half-written file at its path. The new bytes go to
 * a hidden temporary file created with mkstemp in the same folder, which is then written fully,
 * given the old permissions plus owner read and execute, flushed and closed. Only then is it
 * renamed over the target, and the folder is synced last. Descriptor and TemporaryFile tie cleanup
 * to scope. Any early return closes the descriptor and unlinks the temporary file, unless placed()
 * was called after the rename.
 */
#include "replace_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace shell::updater::detail {
namespace {

// Reads errno at the moment it is called. Callers build the error in the return expression, so it
// is formed before local destructors run close or unlink and change errno.
http::Error system_error(const std::string& what, const std::filesystem::path& path) {
    return http::Error{what + " " + path.string() + ": " + std::error_code(errno, std::generic_category()).message()};
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // The descriptor is cleared even when close fails, so the destructor never closes the same
    // number twice. The return value lets a caller see close errors.
    bool close() {
        if (fd_ < 0) return true;
        int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

// Removes the temporary file unless it has been renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(std::filesystem::path path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (!placed_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void placed() { placed_ = true; }

private:
    std::filesystem::path path_;
    bool placed_ = false;
};

bool write_all(int fd, std::span<const std::uint8_t> contents) {
    while (!contents.empty()) {
        ssize_t written = ::write(fd, contents.data(), contents.size());
        // An interrupted write is retried. A zero-byte write counts as failure so the loop cannot
        // spin, and partial writes advance the span.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        contents = contents.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// Keeps the old file's permissions, and makes sure its owner may run it.
mode_t executable_mode(const std::filesystem::path& target) {
    struct stat status {};
    // With no old file to copy from, the mode falls back to rwxr-xr-x.
    if (::stat(target.c_str(), &status) != 0) return 0755;
    // Example: an old mode of 0640 becomes 0640 | 0400 | 0100 = 0740.
    return (status.st_mode & 0777) | S_IRUSR | S_IXUSR;
}

// Makes the rename itself durable.
void sync_directory(const std::filesystem::path& directory) {
    Descriptor folder(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid()) ::fsync(folder.get());
}

}  // namespace

http::Expected<void> replace_executable(const std::filesystem::path& target, std::span<const std::uint8_t> contents) {
    // A bare file name has no parent, so the current folder is used. The same folder keeps the
    // rename on one file system.
    std::filesystem::path directory = target.has_parent_path() ? target.parent_path() : ".";
    std::string hidden_name = ".";
    // For target "app" the pattern is ".app.update-XXXXXX". mkstemp rewrites the six X's in place,
    // which is why name is a mutable string passed by data().
    hidden_name.append(target.filename().string()).append(".update-XXXXXX");
    std::string name = (directory / hidden_name).string();
    Descriptor file(::mkstemp(name.data()));
    if (!file.valid()) return system_error("cannot create a file beside", target);
    TemporaryFile temporary(name);
    if (!write_all(file.get(), contents)) return system_error("cannot write", name);
    if (::fchmod(file.get(), executable_mode(target)) != 0) return system_error("cannot make executable", name);
    if (::fsync(file.get()) != 0) return system_error("cannot flush", name);
    // close can report delayed write errors, so it is checked before the rename makes the file
    // live.
    if (!file.close()) return system_error("cannot close", name);
    if (::rename(name.c_str(), target.c_str()) != 0) return system_error("cannot replace", target);
    // After the rename the temporary path is the target, so unlinking it would delete the new
    // executable.
    temporary.placed();
    sync_directory(directory);
    return {};
}

}  // namespace shell::updater::detail
