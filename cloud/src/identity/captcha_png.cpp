/*
 * Encodes greyscale pixels as PNG bytes: the signature, then IHDR, IDAT and IEND chunks, each with
 * a length and a CRC-32. The image data is one filter byte per row followed by the row's pixels.
 * This data is wrapped in a zlib stream of stored deflate blocks, with an Adler-32 checksum at the
 * end.
 */
#include "captcha_png.hpp"

#include <algorithm>
#include <array>

namespace cloud::identity {
namespace {

std::uint32_t crc32(const std::string& bytes) {
    // The CRC table is built once, on first use.
    static const auto table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const unsigned char byte : bytes) c = table[(c ^ byte) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void put_be32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The length counts only the data, while the CRC covers the chunk type and the data.
void put_chunk(std::string& png, const char* type, const std::string& data) {
    put_be32(png, static_cast<std::uint32_t>(data.size()));
    std::string typed = type + data;
    png += typed;
    put_be32(png, crc32(typed));
}

// zlib stream of stored blocks (at most 65535 bytes each).
std::string zlib_stored(const std::string& raw) {
    std::string out{"\x78\x01", 2};
    std::size_t at = 0;
    // A do-while loop, so that empty input still gets one final block of length 0.
    do {
        const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + length == raw.size();
        // The first byte of a stored block carries the final-block flag, followed by the length
        // and its ones' complement, each two bytes with the low byte first.
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<char>(length & 0xFF));
        out.push_back(static_cast<char>(length >> 8));
        out.push_back(static_cast<char>(~length & 0xFF));
        out.push_back(static_cast<char>((~length >> 8) & 0xFF));
        out.append(raw, at, length);
        at += length;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (const unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put_be32(out, (b << 16) | a);
    return out;
}

}  // namespace

// pixels must hold at least width * height bytes, row by row; a 100 by 40 picture gives 4040 raw
// bytes, which fits in one stored block.
std::string grey_png(int width, int height, const std::vector<std::uint8_t>& pixels) {
    std::string raw;
    raw.reserve(static_cast<std::size_t>((width + 1) * height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        raw.append(reinterpret_cast<const char*>(pixels.data()) + static_cast<std::size_t>(y * width), static_cast<std::size_t>(width));
    }
    std::string header;
    put_be32(header, static_cast<std::uint32_t>(width));
    put_be32(header, static_cast<std::uint32_t>(height));
    header += std::string{"\x08\x00\x00\x00\x00", 5};  // 8-bit greyscale
    std::string png{"\x89PNG\r\n\x1a\n", 8};
    put_chunk(png, "IHDR", header);
    put_chunk(png, "IDAT", zlib_stored(raw));
    put_chunk(png, "IEND", {});
    return png;
}

}  // namespace cloud::identity
