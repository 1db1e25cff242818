/*
 * Decodes padded standard base64 with libsodium, returning nothing on init failure, any invalid
 * character or bad padding, or input left undecoded.
 */
#include "base64.hpp"

#include <sodium.h>

namespace shell::updater::detail {

std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text) {
    if (sodium_init() < 0) return std::nullopt;
    // 8 characters give a 9-byte buffer; the extra 3 bytes cover a partial final group.
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3 + 3);
    std::size_t length = 0;
    const char* end = nullptr;
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, &end, sodium_base64_VARIANT_ORIGINAL) !=
            0 ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

}  // namespace shell::updater::detail
