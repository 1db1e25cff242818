/*
 * Draws the captcha answer as a 100 by 40 greyscale picture and returns it as a PNG data URL. A
 * Canvas starts as random light grey. Each letter is distorted with its own random values and
 * darkened in, and noise lines and dots are drawn last. darken only ever lowers a pixel, so later
 * strokes never erase earlier ones.
 */
#include <sodium.h>

#include <cmath>
#include <string>
#include <vector>

#include "captcha_font.hpp"
#include "captcha_png.hpp"
#include "cloud/crypto/base64.hpp"
#include "cloud/identity/captcha.hpp"

namespace cloud::identity {
namespace {

constexpr int width = 100;
constexpr int height = 40;

// randombytes_uniform(1'000'001) returns 0 to 1'000'000 inclusive, so high itself can come back;
// uniform(0, width) may give 100, which darken ignores.
double uniform(double low, double high) { return low + (high - low) * (randombytes_uniform(1'000'001) / 1'000'000.0); }

class Canvas {
public:
    Canvas() : pixels_(static_cast<std::size_t>(width * height)) {
        for (auto& pixel : pixels_) pixel = static_cast<std::uint8_t>(uniform(215, 250));
    }

    // Points outside the canvas are dropped, which lets letters and noise lines run past the
    // edges.
    void darken(int x, int y, int shade) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        auto& pixel = pixels_[static_cast<std::size_t>(y * width + x)];
        pixel = static_cast<std::uint8_t>(std::min<int>(pixel, shade));
    }

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    std::vector<std::uint8_t> pixels_;
};

// One letter, scaled, rotated, sheared and bent, drawn by mapping every
// pixel of its box back into the glyph.
void draw_letter(Canvas& canvas, char letter, double centre_x, double centre_y) {
    const auto& glyph = glyph_of(letter);
    const double scale = uniform(3.0, 3.8);
    const double angle = uniform(-0.4, 0.4);
    const double shear = uniform(-0.3, 0.3);
    const double bend = uniform(0.5, 1.6);
    const double phase = uniform(0, 6.3);
    const int shade = static_cast<int>(uniform(20, 110));
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    // The 29 by 33 pixel box around the centre leaves room for a glyph scaled up to 3.8 times. For
    // example, ignoring angle, shear and bend, with scale 3.5, x = 7 gives u = 2 and column 4, the
    // last glyph column, while x = 9 gives column 5 and is skipped.
    for (int y = -16; y <= 16; ++y) {
        for (int x = -14; x <= 14; ++x) {
            const double bent_x = x + bend * std::sin(y / 3.0 + phase);
            // v is the rotated vertical offset over the scale, and u is the rotated horizontal
            // offset over the scale minus shear times v.
            const double u = (cosine * bent_x + sine * y) / scale - shear * (-sine * bent_x + cosine * y) / scale;
            const double v = (-sine * bent_x + cosine * y) / scale;
            const int column = static_cast<int>(std::floor(u + glyph_width / 2.0));
            const int row = static_cast<int>(std::floor(v + glyph_height / 2.0));
            if (column < 0 || row < 0 || column >= glyph_width || row >= glyph_height) continue;
            if (glyph[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] != '#') continue;
            canvas.darken(static_cast<int>(centre_x) + x, static_cast<int>(centre_y) + y, shade);
        }
    }
}

void draw_noise(Canvas& canvas) {
    for (int line = 0; line < 4; ++line) {
        const double start_y = uniform(5, 35);
        const double slope = uniform(-0.25, 0.25);
        const double wave = uniform(1, 4);
        const int shade = static_cast<int>(uniform(60, 150));
        for (int x = 0; x < width; ++x) {
            canvas.darken(x, static_cast<int>(start_y + slope * x + wave * std::sin(x / 7.0)), shade);
        }
    }
    for (int dot = 0; dot < 120; ++dot) {
        canvas.darken(static_cast<int>(uniform(0, width)), static_cast<int>(uniform(0, height)), static_cast<int>(uniform(40, 180)));
    }
}

}  // namespace

std::string captcha_image(const std::string& answer) {
    Canvas canvas;
    for (std::size_t i = 0; i < answer.size(); ++i) {
        // Letters sit 23 pixels apart starting at x = 15, so four letters centre near 15, 38, 61
        // and 84, each moved by a few random pixels.
        draw_letter(canvas, answer[i], 15 + static_cast<double>(i) * 23 + uniform(-2, 2), 20 + uniform(-3, 3));
    }
    draw_noise(canvas);
    return "data:image/png;base64," + crypto::base64_encode(grey_png(width, height, canvas.pixels()));
}

}  // namespace cloud::identity
