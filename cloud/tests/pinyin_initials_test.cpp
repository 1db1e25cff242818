#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cloud/pinyin/initials.hpp"

namespace cloud::pinyin {
namespace {

TEST(PinyinInitials, GivesTheInitialsOfNames) {
    struct Case {
        std::string name, initials;
    };
    const std::vector<Case> cases{
        {"中国", "zg"},
        {"华为Mate60手机", "hwmate60sj"},
        {"IPHONE 15 Pro", "iphone15pro"},
        {"ＡＢＣ１２３ｘｙｚ", "abc123xyz"},  // full-width Latin and digits
        {"阿胶(250g)·特级", "aj250gtj"},      // punctuation left out
        {"嗯呣", "nm"},                       // readings that start with a marked n, m
        {"欧尔", "oe"},                       // and with a marked vowel
        {"𠀀𪚥", "hz"},                       // characters beyond the first plane
        {"", ""},
        {"，。！？、", ""},
        {"😀Ωé", ""},  // neither Han nor basic Latin
    };
    for (const auto& c : cases) EXPECT_EQ(initials(c.name), c.initials) << c.name;
}

TEST(PinyinInitials, CharactersWithSeveralReadingsTakeTheCommonOne) {
    struct Case {
        std::string name, initials;
    };
    const std::vector<Case> cases{
        {"银行", "yx"},  // xíng before háng
        {"重庆", "zq"},  // zhòng before chóng
        {"音乐", "yl"},  // lè before yuè
        {"还款", "hk"},  // hái before huán
        {"单据", "dj"},  // dān before shàn
        {"首都", "sd"},  // dōu before dū
        {"了解", "lj"},  // jiě before xiè
    };
    for (const auto& c : cases) EXPECT_EQ(initials(c.name), c.initials) << c.name;
}

TEST(PinyinInitials, SkipsMalformedTextWithoutLosingWhatFollows) {
    const std::vector<std::string> malformed{
        std::string{"\xE4\xB8"} + "中",  // a cut-off character
        std::string{"\xFF\x80"} + "中",  // bytes that start nothing
        std::string{"\xE4"} + "a中",     // a lead byte followed by ASCII
    };
    EXPECT_EQ(initials(malformed[0]), "z");
    EXPECT_EQ(initials(malformed[1]), "z");
    EXPECT_EQ(initials(malformed[2]), "az");
    EXPECT_EQ(initials(std::string{"\xE4\xB8"}), "");
}

TEST(PinyinInitials, KnowsOnlyCharactersWithAReading) {
    EXPECT_EQ(han_initial(U'中'), 'z');
    EXPECT_FALSE(han_initial(U'a'));
    EXPECT_FALSE(han_initial(0x33FF));  // just before the first Han block
    EXPECT_FALSE(han_initial(0x10FFFF));
}

}  // namespace
}  // namespace cloud::pinyin
