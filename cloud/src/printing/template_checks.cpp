/*
 * Checks a print template sent for saving, and option values sent for an existing template, and
 * returns the first problem as a user-facing message, or nullopt when everything passes.
 * template_problem runs the field checks in a fixed order, then the size cap, then the script scan
 * and the page-number check. The cheap checks therefore decide the message before the whole
 * template is serialised and walked. Script text is matched word by word against refused_words,
 * and option values are matched against the views stored with the template.
 */
#include "template_checks.hpp"

#include <algorithm>
#include <array>
#include <regex>

#include "cloud/identity/patterns.hpp"
#include "cloud/text.hpp"

namespace cloud::printing {
namespace {

using nlohmann::json;

// Matching through one_of is exact and case-sensitive, so "Sales" or " sales" is refused.
constexpr std::array<std::string_view, 5> template_types{"standard", "ticket", "tag", "paster", "other"};
constexpr std::array<std::string_view, 6> document_kinds{"sales", "sales-refund", "purchase", "purchase-refund", "receipt", "payment"};
constexpr std::array<std::string_view, 5> input_types{"text", "textarea", "switch", "checkbox", "radio"};

// Options the print library evaluates as script; the client checks the same.
constexpr std::array<std::string_view, 14> script_options{"formatter",
                                                          "styler",
                                                          "footerFormatter",
                                                          "rowStyler",
                                                          "groupFormatter",
                                                          "groupFooterFormatter",
                                                          "groupFieldsFormatter",
                                                          "gridColumnsFooterFormatter",
                                                          "rowsColumnsMerge",
                                                          "renderFormatter",
                                                          "formatter2",
                                                          "styler2",
                                                          "stylerHeader",
                                                          "tableSummaryFormatter"};

// Words that start code outside the template's own call, or touch the deadline check.
constexpr std::array<std::string_view, 12> refused_words{"eval",
                                                         "Function",
                                                         "constructor",
                                                         "setTimeout",
                                                         "setInterval",
                                                         "setImmediate",
                                                         "requestAnimationFrame",
                                                         "requestIdleCallback",
                                                         "queueMicrotask",
                                                         "import",
                                                         "with",
                                                         "__pvDeadline"};

// Both caps compare the compact dump() length of the parsed JSON: 2 MiB for a whole template and
// 64 KiB for option values.
constexpr std::size_t max_template_bytes = 2 * 1024 * 1024;
constexpr std::size_t max_option_bytes = 64 * 1024;

template <std::size_t N>
bool one_of(const std::array<std::string_view, N>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// True only when some occurrence of `word` has no identifier character on either side: "eval" is
// found in "x.eval(1)" but not in "evaluate" or "$eval". Quotes and comments are not parsed, so an
// occurrence inside a string literal also counts.
bool has_word(std::string_view text, std::string_view word) {
    for (auto at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const bool starts = at == 0 || !word_char(text[at - 1]);
        const bool ends = at + word.size() == text.size() || !word_char(text[at + word.size()]);
        if (starts && ends) return true;
    }
    return false;
}

std::string text_of(const json& data, const char* field) {
    const auto found = data.find(field);
    return found != data.end() && found->is_string() ? found->get<std::string>() : std::string{};
}

// Walks arrays and objects at any depth. The first string under a key listed in script_options
// that holds a refused word stops the walk, with a message naming the template, the key and the
// word. A listed key that holds a non-string is walked as an ordinary subtree.
std::optional<std::string> script_problem(const json& node, const std::string& name) {
    if (node.is_array()) {
        for (const auto& item : node)
            if (auto problem = script_problem(item, name)) return problem;
    }
    if (!node.is_object()) return std::nullopt;
    for (const auto& [key, value] : node.items()) {
        if (value.is_string() && one_of(script_options, key)) {
            if (auto word = first_refused_word(value.get<std::string>()))
                return "模板「" + name + "」的选项 " + key + " 含有不允许的内容：" + *word;
        } else if (auto problem = script_problem(value, name)) {
            return problem;
        }
    }
    return std::nullopt;
}

std::optional<std::string> page_number_problem(const json& panels, const std::string& name) {
    // Accepts text with no '$', '`' or backslash, except the exact placeholders ${paperNo} and
    // ${paperCount}: "Page ${paperNo}/${paperCount}" passes and "${paperNo+1}" fails. A non-object
    // panel or a missing format reads as "" and passes.
    static const std::regex allowed{R"(^(?:[^$`\\]|\$\{paperNo\}|\$\{paperCount\})*$)"};
    for (const auto& panel : panels) {
        const auto format = panel.is_object() ? text_of(panel, "paperNumberFormat") : std::string{};
        if (!std::regex_match(format, allowed)) return "模板「" + name + "」的选项 paperNumberFormat 含有不允许的内容：" + format;
    }
    return std::nullopt;
}

std::optional<std::string> view_problem(const json& view) {
    if (!view.is_object()) return "模板属性不正确";
    const auto label = text_of(view, "label");
    if (label.empty() || identity::character_count(label) > 20) return "属性名称不能为空，且不超过20个字符";
    // A letter followed by 2 to 14 letters, digits or underscores, so 3 to 15 characters in all:
    // "ab" fails and "a_1" passes.
    static const std::regex name_rule{"^[A-Za-z][A-Za-z0-9_]{2,14}$"};
    if (!std::regex_match(text_of(view, "name"), name_rule)) return "属性字段「" + text_of(view, "name") + "」不正确";
    if (!one_of(input_types, text_of(view, "inputType"))) return "属性类型不正确";
    return std::nullopt;
}

// Missing views count as none. The first bad view decides the message, and options.data, when
// present, must be an object.
std::optional<std::string> options_problem(const json& options) {
    if (!options.is_object()) return "模板属性不正确";
    const auto views = options.value("views", json::array());
    if (!views.is_array()) return "模板属性不正确";
    for (const auto& view : views)
        if (auto problem = view_problem(view)) return problem;
    if (options.contains("data") && !options["data"].is_object()) return "模板属性值不正确";
    return std::nullopt;
}

std::optional<std::string> kinds_problem(const json& kinds) {
    if (!kinds.is_array()) return "适配单据不正确";
    for (const auto& kind : kinds)
        if (!kind.is_string() || !one_of(document_kinds, kind.get<std::string>())) return "适配单据不正确";
    return std::nullopt;
}

bool plain(const json& value) { return value.is_primitive(); }

}  // namespace

// Returns the first refused word in list order, not text order: "with(eval)" reports "eval".
std::optional<std::string> first_refused_word(std::string_view script) {
    for (const auto word : refused_words)
        if (has_word(script, word)) return std::string{word};
    return std::nullopt;
}

std::optional<std::string> template_problem(const json& data) {
    if (!data.is_object()) return "模板数据不正确";
    const std::string name = trimmed(text_of(data, "name"));
    if (name.empty()) return "请输入模板名称";
    if (identity::character_count(name) > 30) return "模板名称不能超过30个字符";
    if (identity::character_count(text_of(data, "remark")) > 200) return "模板描述不能超过200个字符";
    if (!one_of(template_types, text_of(data, "type"))) return "模板类型不正确";
    if (auto problem = kinds_problem(data.value("orders_type", json::array()))) return problem;
    // An absent state defaults to 1. Only the integers 0 and 1 pass, so 1.0 or "1" are refused.
    const auto state = data.value("state", json(1));
    if (!state.is_number_integer() || (state != 0 && state != 1)) return "模板状态不正确";
    if (auto problem = options_problem(data.value("options", json::object()))) return problem;
    // Requiring data.data to be an object that holds a panels array is what lets data["data"]
    // further down refer to an existing object.
    const auto panels = data.contains("data") && data["data"].is_object() ? data["data"].value("panels", json()) : json();
    if (!panels.is_array()) return "模板数据不正确";
    if (data.dump().size() > max_template_bytes) return "模板数据过大";
    if (auto problem = script_problem(data["data"], name)) return problem;
    return page_number_problem(panels, name);
}

// An empty values object passes, and a non-object or oversized one fails before any key is looked
// at. Each key must equal some view's name or optionsDynamicRef.
std::optional<std::string> option_values_problem(const json& views, const json& values) {
    if (!values.is_object() || values.dump().size() > max_option_bytes) return "模板设置不正确";
    for (const auto& [key, value] : values.items()) {
        const bool known = std::any_of(views.begin(), views.end(), [&key](const json& view) {
            return view.is_object() && (text_of(view, "name") == key || text_of(view, "optionsDynamicRef") == key);
        });
        if (!known) return "模板设置不正确：" + key;
        // A value must be a primitive, or an array of primitives and flat objects of primitives:
        // [1, {"a": "x"}] passes, while {"a": 1} or [{"a": [1]}] fails.
        const bool shaped = plain(value) || (value.is_array() && std::all_of(value.begin(), value.end(), [](const json& item) {
                                                 return plain(item) || (item.is_object() && std::all_of(item.begin(), item.end(), plain));
                                             }));
        if (!shaped) return "模板设置不正确：" + key;
    }
    return std::nullopt;
}

}  // namespace cloud::printing
