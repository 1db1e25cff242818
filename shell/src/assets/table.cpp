/*
 * Looks up assets in a table of Brotli-compressed entries, and each get decompresses the entry
 * into a buffer of its recorded original size.
 */
#include "shell/assets.hpp"

#include <algorithm>
#include <brotli/decode.h>

namespace shell::assets {

const Entry* Table::find(std::string_view key) const {
    // A binary search, which needs entries_ sorted ascending by key.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key, [](const Entry& e, std::string_view k) { return e.key < k; });
    return it != entries_.end() && it->key == key ? &*it : nullptr;
}

std::optional<std::string> Table::get(std::string_view key) const {
    const Entry* entry = find(key);
    if (!entry) return std::nullopt;
    std::string out(entry->size, '\0');
    std::size_t decoded = out.size();
    auto result = BrotliDecoderDecompress(entry->compressed.size(), reinterpret_cast<const uint8_t*>(entry->compressed.data()), &decoded,
                                          reinterpret_cast<uint8_t*>(out.data()));
    // A failed decode and a size other than the recorded one both give nullopt, the same as a
    // missing key.
    if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != entry->size) return std::nullopt;
    return out;
}

}  // namespace shell::assets
