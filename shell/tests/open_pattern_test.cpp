/*
 * Checks open_allowed() against the shell's open pattern. A target needs a scheme that starts with
 * a letter, then ://, then at least one non-space character.
 */
#include <gtest/gtest.h>

#include "shell/groups.hpp"

namespace {

constexpr const char* pattern = R"(^[a-zA-Z][a-zA-Z0-9+\-.]*:\/\/[^\s]+)";

TEST(OpenPattern, AcceptsSchemeSlashSlashTargetsOnly) {
    struct Case {
        const char* target;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.com/help", true}, {"http://127.0.0.1:8790/", true}, {"file:///home/u/report.xlsx", true},
        {"git+ssh://host/repo", true},      {"weixin://dl/chat", true},       {"/home/u/report.xlsx", false},
        {"mailto:a@example.com", false},    {" https://example.com", false},  {"https://", false},
        {"https:// example.com", false},    {"1http://example.com", false},   {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(shell::groups::open_allowed(pattern, c.target), c.allowed) << c.target;
}

}  // namespace
