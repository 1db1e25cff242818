/*
 * Checks verify_signature against minisign files made with libsodium by the signing helpers. It
 * covers both algorithm forms, wrong keys and ids, and a forged trusted comment. It flips one bit
 * at every signed character and feeds in malformed base64 and broken file layouts. Files are
 * edited line by line with replace_line and then base64-encoded again, the form the updater takes.
 */
#include "shell/updater/minisign.hpp"

#include <gtest/gtest.h>

#include <string>

#include "updater/signing.hpp"

namespace shell::updater {
namespace {

using namespace shell::testing;

const std::string package = "new executable bytes\n";

// Rebuilds text with the line at a 0-based index swapped for line. Lines are counted by '\n', and
// any text after the last '\n' is dropped. In a signature file, index 0 is the untrusted comment,
// 1 the signature, 2 the trusted comment and 3 the global signature.
std::string replace_line(const std::string& text, int index, const std::string& line) {
    std::string result;
    int current = 0;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1, ++current) {
        result += (current == index ? line : text.substr(start, end - start)) + "\n";
    }
    return result;
}

TEST(Minisign, AcceptsBothAlgorithmsAndRejectsChangedData) {
    auto key = make_key_pair();
    for (bool prehashed : {true, false}) {
        SCOPED_TRACE(prehashed ? "ED" : "Ed");
        // prehashed signs the BLAKE2b hash of the data under algorithm "ED". Otherwise the data
        // itself is signed, under "Ed".
        auto signature = signature_setting(bytes_of(package), key, {.prehashed = prehashed});
        EXPECT_TRUE(verify_signature(bytes_of(package), signature, public_key_setting(key)));
        EXPECT_FALSE(verify_signature(bytes_of(package + "x"), signature, public_key_setting(key)));
        // Differs from the package only in the case of its first letter.
        EXPECT_FALSE(verify_signature(bytes_of("New executable bytes\n"), signature, public_key_setting(key)));
    }
}

// The key file is 39 comment characters + 16 hex + 1 newline + 56 base64 characters (of 2+8+32
// bytes) + 1 newline = 113 bytes. Its base64 is 38 * 4 = 152 characters.
TEST(Minisign, PublicKeySettingHasTheStandardLength) { EXPECT_EQ(public_key_setting(make_key_pair()).size(), 152u); }

TEST(Minisign, RejectsAnotherKey) {
    auto signer = make_key_pair();
    auto other = make_key_pair();
    auto signature = signature_setting(bytes_of(package), signer);
    auto refused = verify_signature(bytes_of(package), signature, public_key_setting(other));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "signature was made with another key");

    // The right key under another id is refused on the id alone.
    auto renamed = signer;
    // Flips the low bit of the first id byte and leaves the key bytes unchanged.
    renamed.id[0] ^= 1;
    EXPECT_FALSE(verify_signature(bytes_of(package), signature, public_key_setting(renamed)));
    // And a key that claims the signer's id is refused by the signature.
    other.id = signer.id;
    EXPECT_FALSE(verify_signature(bytes_of(package), signature, public_key_setting(other)));
}

TEST(Minisign, RejectsAChangedTrustedComment) {
    auto key = make_key_pair();
    auto file = signature_file(bytes_of(package), key);
    // The global signature covers the signature plus the original trusted comment, so it no longer
    // matches the edited comment.
    auto forged = replace_line(file, 2, "trusted comment: timestamp:1765584000\tfile:other");
    auto refused = verify_signature(bytes_of(package), base64(forged), public_key_setting(key));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "trusted comment is not signed");
}

TEST(Minisign, EveryChangeBelowTheUntrustedCommentIsRefused) {
    auto key = make_key_pair();
    auto file = signature_file(bytes_of(package), key);
    // Starts after the untrusted comment, which is not signed, and stops before the final newline.
    // Newlines are skipped, so every other character gets its low bit flipped once.
    for (std::size_t at = file.find('\n') + 1; at + 1 < file.size(); ++at) {
        if (file[at] == '\n') continue;
        auto changed = file;
        changed[at] ^= 1;
        SCOPED_TRACE(at);
        EXPECT_FALSE(verify_signature(bytes_of(package), base64(changed), public_key_setting(key)));
    }
}

TEST(Minisign, MalformedInputFailsCleanly) {
    auto key = make_key_pair();
    auto file = signature_file(bytes_of(package), key);
    auto setting = base64(file);
    auto key_setting = public_key_setting(key);
    auto key_file = public_key_file(key);
    struct Case {
        const char* name;
        std::string signature;
        std::string public_key;
    };
    // The signature line is 100 base64 characters, the encoding of 2+8+64 bytes. The
    // unknown-algorithm case keeps 98 of them and replaces the first two, which carry only bits of
    // the two-byte algorithm field. The truncated case keeps just the first two lines.
    const Case cases[] = {
        {"empty signature", "", key_setting},
        {"empty key", setting, ""},
        {"signature not base64", "!!not base64!!", key_setting},
        {"key not base64", setting, "@@@"},
        {"signature base64 cut short", setting.substr(0, setting.size() / 2), key_setting},
        {"signature base64 with trailing garbage", setting + "#", key_setting},
        {"key base64 cut short", setting, key_setting.substr(0, 100)},
        {"signature file truncated to two lines", base64(file.substr(0, file.find('\n', file.find('\n') + 1) + 1)), key_setting},
        {"signature line too short", base64(replace_line(file, 1, "RUQAAAAA")), key_setting},
        {"signature line not base64", base64(replace_line(file, 1, "%%%%")), key_setting},
        {"unknown algorithm", base64(replace_line(file, 1, "Rk" + file.substr(file.find('\n') + 3, 98))), key_setting},
        {"global signature missing", base64(replace_line(file, 3, "")), key_setting},
        {"no trusted comment prefix", base64(replace_line(file, 2, "comment: x")), key_setting},
        {"key file without comment", setting, base64(key_file.substr(key_file.find('\n') + 1))},
        {"key line wrong size", setting, base64("untrusted comment: k\nRWQAAAAA\n")},
        {"key given as a signature", setting, setting},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(verify_signature(bytes_of(package), c.signature, c.public_key));
    }
}

}  // namespace
}  // namespace shell::updater
