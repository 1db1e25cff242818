/*
 * Derives the route name the web client gives a path. words_of splits the path into alphanumeric
 * words. route_name_of_path capitalises the first letter of each word, lowercases the rest and
 * joins them. route_name_of uses a node's own non-empty "name" and falls back to the derived one.
 */
#include "route_names.hpp"

#include <cctype>
#include <vector>

namespace {

bool is_alnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool is_lower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool is_upper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }

// A new word starts where a lowercase letter meets an uppercase one, or where a digit meets a
// non-digit in either direction. So "b2c" splits into "b", "2" and "c".
bool starts_word(char previous, char current) {
    return (is_lower(previous) && is_upper(current)) || (is_digit(previous) != is_digit(current));
}

std::vector<std::string> words_of(std::string_view path) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : path) {
        // Any character that is not a letter or digit closes the current word and is dropped. So
        // "/a-b" yields "a" and "b", and runs of separators leave no empty words.
        if (!is_alnum(c)) {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
            continue;
        }
        if (!word.empty() && starts_word(word.back(), c)) {
            words.push_back(std::move(word));
            word.clear();
        }
        word += c;
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

}  // namespace

std::string route_name_of_path(std::string_view path) {
    // A path holding a full URL gets an empty name, as does an empty path.
    if (path.empty() || path.find("http://") != std::string_view::npos || path.find("https://") != std::string_view::npos) {
        return {};
    }
    std::string name;
    for (const auto& word : words_of(path)) {
        // words_of only ever pushes non-empty words, so front() has a character.
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(word.front())));
        for (std::size_t i = 1; i < word.size(); ++i) {
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(word[i])));
        }
    }
    return name;
}

std::string route_name_of(const nlohmann::json& node) {
    const auto name = node.value("name", std::string{});
    // A missing or empty "name" falls back to the path; at("path") throws if the node then has no
    // path.
    return name.empty() ? route_name_of_path(node.at("path").get<std::string>()) : name;
}
