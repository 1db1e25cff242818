/*
 * Builds the platform key "os-arch" that selects a manifest entry, from compiler macros. A build
 * for an operating system or architecture not listed here fails to compile.
 */
#include "shell/updater/manifest.hpp"

namespace shell::updater {
namespace {

#if defined(__linux__)
constexpr std::string_view os = "linux";
#elif defined(__APPLE__)
constexpr std::string_view os = "darwin";
#elif defined(_WIN32)
constexpr std::string_view os = "windows";
#else
#error "unsupported operating system"
#endif

#if defined(__x86_64__) || defined(_M_X64)
constexpr std::string_view arch = "x86_64";
#elif defined(__aarch64__) || defined(_M_ARM64)
constexpr std::string_view arch = "aarch64";
#elif defined(__i386__) || defined(_M_IX86)
constexpr std::string_view arch = "i686";
#elif defined(__arm__)
constexpr std::string_view arch = "armv7";
#elif defined(__riscv) && __riscv_xlen == 64
constexpr std::string_view arch = "riscv64";
#else
#error "unsupported architecture"
#endif

}  // namespace

std::string_view current_target() {
    // Built once, on first call, as a function-local static, so the returned view stays valid for
    // the whole program; for example "linux-x86_64".
    static const std::string target = std::string(os) + "-" + std::string(arch);
    return target;
}

}  // namespace shell::updater
