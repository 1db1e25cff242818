/*
 * Checks and normalises a contact block from a request. It reads six trimmed, length-limited texts
 * and up to four region names, then derives a full address. Required fields are enforced only when
 * complete is set. Also matches landline-style telephone numbers.
 */
#include "cloud/deliver/contact_block.hpp"

#include <regex>

#include "cloud/domain/document_fields.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/text.hpp"

namespace cloud::deliver {
namespace {

using nlohmann::json;

Refusal invalid(std::string_view label, std::string_view message) {
    return {"INVALID_PARAM", std::string{label} + "：" + std::string{message}};
}

// Region names as sent, or nothing when they are not all names.
std::optional<json> region_names(const json& sent) {
    // A missing regions value counts as no regions rather than an error. More than four entries,
    // or any entry that is not a string of at most 60 bytes, refuses the whole list.
    if (sent.is_null()) return json::array();
    if (!sent.is_array() || sent.size() > 4) return std::nullopt;
    for (const auto& name : sent) {
        if (!name.is_string() || name.get_ref<const std::string&>().size() > 60) return std::nullopt;
    }
    return sent;
}

}  // namespace

std::string address_full(const json& regions, std::string_view address) {
    std::string full;
    for (const auto& name : regions) {
        // Non-string and empty entries are skipped; e.g. regions ["A", "", "B"] with address "X 1"
        // give "A B X 1".
        if (!name.is_string() || name.get_ref<const std::string&>().empty()) continue;
        full += (full.empty() ? "" : " ") + name.get<std::string>();
    }
    if (!address.empty()) full += (full.empty() ? "" : " ") + std::string{address};
    return full;
}

Result<json> read_contact(const json& sent, std::string_view label, bool complete) {
    if (!sent.is_null() && !sent.is_object()) return invalid(label, "格式不正确");
    const struct {
        const char* key;
        const char* name;
        std::size_t limit;
    } texts[] = {{"name", "所属商户", 100},     {"contact", "联系人", 50},      {"mobile", "手机号", 30},
                 {"telephone", "联系电话", 30}, {"regioncode", "地区编码", 20}, {"address", "详细地址", 200}};
    json block = json::object();
    for (const auto& text : texts) {
        block[text.key] = trimmed(text_field(sent, text.key));
        if (auto checked = check_text(block[text.key].get<std::string>(), std::string{label} + "：" + text.name, text.limit); !checked)
            return checked.refusal();
    }
    const auto regions = region_names(sent.is_object() ? sent.value("regions", json()) : json());
    if (!regions) return invalid(label, "所在地区不正确");
    block["regions"] = *regions;
    block["addressfull"] = address_full(*regions, block["address"].get<std::string>());
    // With complete false, blank fields pass. The checks below need a contact, a mobile or a
    // telephone, regions plus a region code, and an address.
    if (!complete) return block;
    if (block["contact"] == "") return invalid(label, "联系人不能为空");
    if (block["mobile"] == "" && block["telephone"] == "") return invalid(label, "联系电话不能为空");
    if (regions->empty() || block["regioncode"] == "") return invalid(label, "请选择所属地区");
    if (block["address"] == "") return invalid(label, "联系地址不能为空");
    return block;
}

bool is_telephone_number(std::string_view text) {
    // Allows an optional area code of 0 and two or three digits, any hyphens, a seven- or
    // eight-digit number not starting with 0, and an optional extension of one to four digits. For
    // example, "010-12345678-99" matches.
    static const std::regex pattern{"^(0[0-9]{2,3})?-*[1-9][0-9]{6,7}(-[0-9]{1,4})?$"};
    return std::regex_match(text.begin(), text.end(), pattern);
}

}  // namespace cloud::deliver
