/*
 * Installs a downloaded package over an executable, but only after its minisign signature checks
 * out against the configured public key. download_and_install chains download and install,
 * stopping at the first error. current_executable finds the running program through the Linux proc
 * file system.
 */
#include "shell/updater/install.hpp"

#include <system_error>

#include "replace_file.hpp"
#include "shell/updater/minisign.hpp"

namespace shell::updater {

http::Expected<std::filesystem::path> current_executable() {
    std::error_code error;
    // /proc/self/exe is a symlink the kernel keeps pointing at the running binary; this lookup
    // works only on Linux.
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return http::Error{"cannot find the running executable: " + error.message()};
    return path;
}

http::Expected<void> install(std::span<const std::uint8_t> package, std::string_view signature, std::string_view public_key,
                             const std::filesystem::path& target) {
    // The signature is checked before anything is written, so a bad package leaves the target
    // untouched.
    if (auto verified = verify_signature(package, signature, public_key); !verified) return verified.error();
    return detail::replace_executable(target, package);
}

http::Expected<void> download_and_install(const Update& update, const Settings& settings, const DownloadProgress& progress,
                                          const http::Cancellation& cancellation, const std::filesystem::path& target) {
    auto package = download(update, settings, progress, cancellation);
    if (!package) return package.error();
    return install(*package, update.signature, settings.pubkey, target);
}

}  // namespace shell::updater
