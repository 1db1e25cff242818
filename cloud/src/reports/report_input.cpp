/*
 * Reads a report request into StatsInput or a Period, refusing the first bad field with an
 * INVALID_PARAM message of the form "[field]：message". Fields are read in a fixed order: type,
 * groupBy when grouped, period, targetId, keyword, then page. That order decides which error the
 * caller sees. Paging values are clamped rather than refused.
 */
#include "report_input.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "cloud/json/wire_values.hpp"
#include "cloud/json_fields.hpp"
#include "cloud/text.hpp"

namespace cloud::reports {
namespace {

using nlohmann::json;

constexpr std::int64_t max_page_size = 1000;
constexpr std::int64_t max_page_number = 1'000'000'000;

struct SubjectName {
    Subject subject;
    std::string_view type;
    std::string_view code;
};

// Every Subject has exactly one row here, which subject_code relies on to find an entry.
constexpr std::array<SubjectName, 5> subjects{{{Subject::store, "store", "sales-store-report"},
                                               {Subject::goods, "goods", "sales-goods-report"},
                                               {Subject::category, "category", "sales-category-report"},
                                               {Subject::brand, "brand", "sales-brand-report"},
                                               {Subject::member, "member", "sales-member-report"}}};

constexpr std::array<std::pair<std::string_view, Grouping>, 3> groupings{
    {{"goods", Grouping::goods}, {"store", Grouping::store}, {"date", Grouping::date}}};

Refusal invalid(std::string_view field, std::string_view message) {
    std::string text = "[";
    text.append(field).append("]：").append(message);
    return Refusal{"INVALID_PARAM", std::move(text)};
}

// A whole number of milliseconds: a number without fraction.
std::optional<std::int64_t> whole_ms(const json& request, std::string_view field) {
    const auto found = request.find(field);
    if (found == request.end() || !found->is_number()) return std::nullopt;
    // Fractional numbers are refused, while 1.0 passes as 1. Strings such as "1000" are refused.
    if (found->is_number_float() && std::trunc(found->get<double>()) != found->get<double>()) return std::nullopt;
    return integer_value(*found);
}

Result<Period> read_period(const json& request) {
    const auto start = whole_ms(request, "startDay");
    if (!start) return invalid("startDay", "须为整数毫秒");
    const auto end = whole_ms(request, "endDay");
    if (!end) return invalid("endDay", "须为整数毫秒");
    // Equal ends pass and give a single-millisecond period, since both ends are inclusive.
    if (*end < *start) return invalid("endDay", "不能早于开始时间");
    return Period{*start, *end};
}

Page read_page(const json& request) {
    Page page;
    // Absent keys keep the defaults, page 1 and size 0 (every row). Present values are clamped:
    // pageSize 5000 becomes 1000 and 0 becomes 1. A non-integer size becomes 1000 and a
    // non-integer page number becomes 1.
    if (const auto number = request.find("pageNo"); number != request.end()) {
        page.number = std::clamp<std::int64_t>(integer_value(*number).value_or(1), 1, max_page_number);
    }
    if (const auto size = request.find("pageSize"); size != request.end()) {
        page.size = std::clamp<std::int64_t>(integer_value(*size).value_or(max_page_size), 1, max_page_size);
    }
    return page;
}

}  // namespace

std::string subject_code(Subject subject) {
    const auto found = std::find_if(subjects.begin(), subjects.end(), [&](const auto& entry) { return entry.subject == subject; });
    // found is never end, because every Subject appears in subjects.
    return std::string{found->code};
}

Result<StatsInput> read_stats_input(const json& request, bool grouped) {
    if (!request.is_object()) return invalid("type", "不支持的统计类型");
    StatsInput input;
    const std::string type = text_field(request, "type");
    const auto subject = std::find_if(subjects.begin(), subjects.end(), [&](const auto& entry) { return entry.type == type; });
    if (subject == subjects.end()) return invalid("type", "不支持的统计类型");
    input.subject = subject->subject;
    if (grouped) {
        const std::string name = text_field(request, "groupBy");
        const auto grouping = std::find_if(groupings.begin(), groupings.end(), [&](const auto& entry) { return entry.first == name; });
        if (grouping == groupings.end()) return invalid("groupBy", "不支持的分组方式");
        input.grouping = grouping->second;
    }
    auto period = read_period(request);
    if (!period) return period.refusal();
    input.period = *period;
    input.target_id = trimmed(text_field(request, "targetId"));
    // A grouped report breaks down one target, so it needs targetId, while the overview may leave
    // it empty.
    if (grouped && input.target_id.empty()) return invalid("targetId", "缺少统计对象");
    input.keyword = trimmed(text_field(request, "keyword"));
    input.page = read_page(request);
    return input;
}

Result<Period> read_trend_input(const json& request) {
    // Only daily trends are supported, and a non-object request is also refused under dateType.
    if (!request.is_object() || text_field(request, "dateType") != "day") return invalid("dateType", "仅支持按日统计");
    return read_period(request);
}

}  // namespace cloud::reports
