#include <sodium.h>

#include "cloud/crypto/base64.hpp"

#include <string>
#include <vector>

#include "cloud/identity/captcha.hpp"

namespace cloud::identity {
namespace {

int roll(int low, int high) { return low + static_cast<int>(randombytes_uniform(static_cast<std::uint32_t>(high - low + 1))); }

std::string colour() { return "rgb(" + std::to_string(roll(20, 140)) + "," + std::to_string(roll(20, 140)) + "," + std::to_string(roll(20, 140)) + ")"; }

}  // namespace

std::string captcha_image(const std::string& answer) {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="40" viewBox="0 0 100 40">)"
                      R"(<rect width="100" height="40" fill="#f3f5f9"/>)";
    for (int line = 0; line < 5; ++line) {
        svg += "<line x1=\"" + std::to_string(roll(0, 30)) + "\" y1=\"" + std::to_string(roll(0, 40)) + "\" x2=\"" +
               std::to_string(roll(70, 100)) + "\" y2=\"" + std::to_string(roll(0, 40)) + "\" stroke=\"" + colour() +
               "\" stroke-width=\"1\"/>";
    }
    for (std::size_t i = 0; i < answer.size(); ++i) {
        const int x = 12 + static_cast<int>(i) * 22 + roll(-3, 3);
        const int y = 28 + roll(-4, 4);
        svg += "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" font-family=\"monospace\" font-size=\"" +
               std::to_string(roll(22, 27)) + "\" font-weight=\"bold\" fill=\"" + colour() + "\" transform=\"rotate(" +
               std::to_string(roll(-25, 25)) + " " + std::to_string(x + 6) + " " + std::to_string(y - 8) + ")\">" + answer[i] + "</text>";
    }
    for (int dot = 0; dot < 30; ++dot) {
        svg += "<circle cx=\"" + std::to_string(roll(0, 100)) + "\" cy=\"" + std::to_string(roll(0, 40)) + "\" r=\"1\" fill=\"" + colour() + "\"/>";
    }
    svg += "</svg>";
    return crypto::svg_data_url(svg);
}

}  // namespace cloud::identity
