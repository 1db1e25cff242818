/*
 * Checks the host configuration values, and that the threaded context build carries the embedded
 * assets, a 32x32 icon and the shipped grants. capabilities_json is supplied here by reading the
 * grant file named by CAPABILITIES_JSON from the source tree.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <tuple>
#include <sstream>

#include "host/context.hpp"
#include "host/embedded.hpp"

namespace host {

// The shipped grant data, read from the source tree.
std::string_view capabilities_json() {
    // Read once on the first call; the static string keeps the returned view valid for the whole
    // process.
    static const std::string text = [] {
        std::ifstream in(CAPABILITIES_JSON);
        std::stringstream out;
        out << in.rdbuf();
        return out.str();
    }();
    return text;
}

}  // namespace host

namespace {

TEST(Context, CarriesTheConfiguredIdentityAndMainWindow) {
    const shell::Config config = host::configuration();
    EXPECT_EQ(config.product_name, "VantroV2.0");
    EXPECT_EQ(config.version, "2.0.49");
    EXPECT_EQ(config.identifier, "com.ovtk.vtrpcapp");
    const shell::WindowConfig& main = config.main_window;
    EXPECT_EQ(main.label, "main");
    EXPECT_EQ(main.url, "index.html");
    EXPECT_EQ(main.title, "VantroV2.0");
    EXPECT_EQ(std::make_tuple(main.width, main.height, main.min_width, main.min_height), std::make_tuple(1280, 800, 700, 500));
    EXPECT_TRUE(main.center);
    EXPECT_FALSE(main.decorations);
    EXPECT_EQ(config.updater.endpoints.size(), 2u);
    EXPECT_FALSE(config.updater.pubkey.empty());
}

TEST(Context, IsBuiltOnItsOwnThreadWithTheEmbeddedFiles) {
    auto context = host::build_context_on_thread(host::embedded_assets());
    ASSERT_TRUE(context);
    EXPECT_TRUE(context->assets.get("/index.html"));
    EXPECT_EQ(context->default_icon.width, 32);
    EXPECT_EQ(context->default_icon.height, 32);
    // 32 × 32 pixels × 4 bytes of RGBA gives 4096.
    EXPECT_EQ(context->default_icon.rgba.size(), 4096u);
    // The grants map holds one entry per command key, so any change to the shipped grant data must
    // update this count.
    EXPECT_EQ(context->grants.grants.size(), 151u);
}

}  // namespace
