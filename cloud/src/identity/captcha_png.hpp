#pragma once
// A greyscale picture as PNG bytes: stored (uncompressed) deflate blocks, so
// no compression library is needed for a picture of a few kilobytes.
#include <cstdint>
#include <string>
#include <vector>

namespace cloud::identity {

std::string grey_png(int width, int height, const std::vector<std::uint8_t>& pixels);

}  // namespace cloud::identity
