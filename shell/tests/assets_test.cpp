/*
 * Tests the embedded asset table and request serving. Each test file's content is its own key,
 * Brotli-compressed, so a served body names the entry that answered. One entry holds bytes that
 * are not Brotli. The tests cover the lookup order with its MIME types, exact get, behaviour with
 * no entry page, percent decoding and request-key normalisation.
 */
#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "shell/assets.hpp"

namespace {

using shell::assets::Entry;

std::string compress(const std::string& plain) {
    // The output buffer is sized with Brotli's worst-case bound. size goes in as the capacity and
    // comes back as the real length, which the resize trims to.
    std::string out(BrotliEncoderMaxCompressedSize(plain.size()) + 16, '\0');
    std::size_t size = out.size();
    BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, plain.size(), reinterpret_cast<const uint8_t*>(plain.data()),
                          &size, reinterpret_cast<uint8_t*>(out.data()));
    out.resize(size);
    return out;
}

// A table whose content is each file's own key, so answers name the file served.
class ServingTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* key : {"/index.html", "/about.html", "/sub/index.html", "/static/print/index.html", "/static/js/sw.js", "/中.txt",
                                "/a%20b", "/favicon.ico", "/static/otf/din.otf", "/manifest.json", "/static/svg/logo.svg"})
            add(key, compress(key), std::string(key).size());
        // Present in the table but not decodable, with a made-up declared size of 42.
        add("/broken.html", "not brotli at all", 42);
        // Entries are sorted by key before any Table is built from them.
        std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    }
    // std::deque never moves earlier elements on push_back, unlike a vector, so entries_ may keep
    // referring into keys_ and data_.
    void add(std::string key, std::string compressed, std::size_t size) {
        keys_.push_back(std::move(key));
        data_.push_back(std::move(compressed));
        entries_.push_back({keys_.back(), data_.back(), size});
    }
    shell::assets::Table table() const { return shell::assets::Table(entries_); }

    std::deque<std::string> keys_, data_;
    std::vector<Entry> entries_;
};

TEST_F(ServingTest, FollowsTheLookupOrder) {
    struct Case {
        const char* path;
        const char* served;
        const char* mime;
    };
    const Case cases[] = {
        {"/", "/index.html", "text/html"},
        {"", "/index.html", "text/html"},
        {"/about", "/about.html", "text/html"},
        {"/about.html", "/about.html", "text/html"},
        {"/sub", "/sub/index.html", "text/html"},
        {"/sub/", "/sub/index.html", "text/html"},
        {"/static/print", "/static/print/index.html", "text/html"},
        {"/static/js/sw.js", "/static/js/sw.js", "text/javascript"},
        {"/nope/x", "/index.html", "text/html"},
        {"/INDEX.HTML", "/index.html", "text/html"},
        {"/%E4%B8%AD.txt", "/中.txt", "text/plain"},
        {"/a%2520b", "/a%20b", "application/octet-stream"},
        {"/bad%FF", "/index.html", "text/html"},
        {"/broken", "/index.html", "text/html"},
        {"/favicon.ico", "/favicon.ico", "image/vnd.microsoft.icon"},
        {"/static/otf/din.otf", "/static/otf/din.otf", "font/otf"},
        {"/manifest.json", "/manifest.json", "application/json"},
        {"/static/svg/logo.svg", "/static/svg/logo.svg", "image/svg+xml"},
    };
    const auto t = table();
    for (const Case& c : cases) {
        auto response = shell::assets::serve(t, c.path);
        ASSERT_TRUE(response) << c.path;
        EXPECT_EQ(response->key, c.served) << c.path;
        EXPECT_EQ(response->body, c.served) << c.path;
        EXPECT_EQ(response->mime, c.mime) << c.path;
    }
}

TEST_F(ServingTest, GetIsExactAndTreatsUndecodableContentAsMissing) {
    const auto t = table();
    // get matches the key exactly, with no ".html" guess and no case folding. It treats
    // undecodable content as missing, though find still sees the entry.
    EXPECT_EQ(t.get("/about.html"), "/about.html");
    EXPECT_FALSE(t.get("/about"));
    EXPECT_FALSE(t.get("/About.html"));
    EXPECT_FALSE(t.get("/broken.html"));
    EXPECT_TRUE(t.find("/broken.html"));
}

TEST(ServingWithoutEntryPage, AnswersNothing) {
    // With no "/index.html" there is nothing to fall back to, so even "/" gets no answer.
    const shell::assets::Table empty(std::span<const Entry>{});
    EXPECT_FALSE(shell::assets::serve(empty, "/"));
}

TEST(PercentDecoding, DecodesOnceAndKeepsInvalidEscapes) {
    struct Case {
        const char* raw;
        const char* decoded;
    };
    const Case cases[] = {
        {"/a%20b", "/a b"}, {"/a%2520b", "/a%20b"},  {"%E4%B8%AD", "中"},     {"%", "%"},   {"%4", "%4"}, {"%zz", "%zz"},
        {"%4a%4A", "JJ"},   {"%FF", "\xEF\xBF\xBD"}, {"%C3", "\xEF\xBF\xBD"}, {"%2F", "/"},
    };
    for (const Case& c : cases) EXPECT_EQ(shell::assets::percent_decode(c.raw), c.decoded) << c.raw;
}

TEST(RequestKey, DropsOneTrailingSlashThenOneLeadingSlash) {
    // Slashes are trimmed before decoding, so an encoded slash survives: "/%2F" becomes "//". A
    // path without a leading slash gets one added.
    EXPECT_EQ(shell::assets::request_key("/"), "/index.html");
    EXPECT_EQ(shell::assets::request_key("//"), "/");
    EXPECT_EQ(shell::assets::request_key("/a/b/"), "/a/b");
    EXPECT_EQ(shell::assets::request_key("a"), "/a");
    EXPECT_EQ(shell::assets::request_key("/%2F"), "//");
}

}  // namespace
