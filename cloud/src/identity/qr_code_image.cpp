/*
 * Encodes text as a QR code, draws it as SVG with one square per dark module, and returns it as a
 * data URL. An empty string means encoding failed.
 */
#include <qrencode.h>

#include <memory>
#include <string>
#include <vector>

#include "cloud/crypto/base64.hpp"
#include "cloud/identity/qr_login.hpp"

namespace cloud::identity {
namespace {

struct QrFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

}  // namespace

std::string qr_code_image(const std::string& text) {
    // Version 0 lets libqrencode pick the smallest symbol that fits, with case-sensitive 8-bit
    // mode. The QrFree deleter frees the code on every return path.
    const std::unique_ptr<QRcode, QrFree> code{QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1)};
    if (!code) return {};
    const int quiet = 4;
    // Adds a quiet zone of 4 modules on each side, so a 21-module symbol gets a 29×29 viewBox.
    const int size = code->width + 2 * quiet;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(size) + " " + std::to_string(size) +
                      "\" shape-rendering=\"crispEdges\"><rect width=\"100%\" height=\"100%\" fill=\"#fff\"/><path fill=\"#000\" d=\"";
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // The low bit of each module byte marks a dark module, which is drawn as a 1×1 square
            // offset by the quiet zone.
            if (code->data[y * code->width + x] & 1) {
                svg += "M" + std::to_string(x + quiet) + " " + std::to_string(y + quiet) + "h1v1h-1z";
            }
        }
    }
    svg += "\"/></svg>";
    return crypto::svg_data_url(svg);
}

}  // namespace cloud::identity
