/*
 * Builds a company-scoped list query for an entity from a request. The constructor applies joins,
 * the company condition, the entity's filters, keyword, state, date range, sort and page in a
 * fixed order. Each step appends its SQL to relation_ or conditions_ and its values to values_, so
 * the values line up with the "?" in from(). Order and page are kept apart for callers to add.
 * Request fields that are null, missing, of the wrong type or unrecognised are ignored, not
 * refused.
 */
#include "cloud/list/query.hpp"

#include <algorithm>

#include "cloud/json/wire_values.hpp"
#include "cloud/text.hpp"

namespace cloud::list {
namespace {

constexpr std::int64_t max_page_size = 1000;
// Far past any real list, and small enough that the offset cannot overflow.
constexpr std::int64_t max_page_number = 1'000'000'000;

// A null member counts the same as a missing one.
const nlohmann::json* member(const nlohmann::json& request, std::string_view key) {
    if (!request.is_object()) return nullptr;
    const auto found = request.find(key);
    return found == request.end() || found->is_null() ? nullptr : &*found;
}

// LIKE treats % and _ as wildcards; a keyword means its own characters.
std::string like_pattern(std::string_view keyword) {
    std::string pattern = "%";
    for (const char c : keyword) {
        // The backslash is escaped too, since it is the ESCAPE character. For example, "5%_a"
        // becomes "%5\%\_a%".
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}

// [field, direction]: a sort given as a pair.
bool is_sort_pair(const nlohmann::json& value) {
    // The accepted directions are the four that add_sort understands.
    if (!value.is_array() || value.size() != 2 || !value[0].is_string() || !value[1].is_string()) return false;
    const auto& direction = value[1].get_ref<const std::string&>();
    return direction == "asc" || direction == "desc" || direction == "ascend" || direction == "descend";
}

// One entry of a field that may be sent as a single value or as a list.
const nlohmann::json* nth(const nlohmann::json* field, std::size_t index) {
    if (!field) return nullptr;
    // A single value is entry 0 only.
    if (!field->is_array()) return index == 0 ? field : nullptr;
    return index < field->size() ? &(*field)[index] : nullptr;
}

void add_sort(std::string& order, const std::vector<std::pair<std::string_view, std::string_view>>& columns, const nlohmann::json& field,
              const nlohmann::json* direction) {
    // Names that are not among the entity's columns are dropped silently. The SQL uses the
    // column's own text, never the request's.
    if (!field.is_string()) return;
    const auto& name = field.get_ref<const std::string&>();
    const auto found = std::find_if(columns.begin(), columns.end(), [&](const auto& entry) { return entry.first == name; });
    if (found == columns.end()) return;
    const std::string wanted = direction && direction->is_string() ? direction->get<std::string>() : "";
    // Any direction other than desc or descend sorts ascending.
    const bool descending = wanted == "desc" || wanted == "descend";
    if (!order.empty()) order += ", ";
    order += std::string{found->second} + (descending ? " DESC" : " ASC");
}

}  // namespace

std::optional<db::Value> filter_value(const nlohmann::json& value) {
    // Booleans become 0 or 1. Null, empty strings, arrays and objects set no filter.
    if (value.is_boolean()) return std::int64_t{value.get<bool>() ? 1 : 0};
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) return value.get<double>();
    if (value.is_string() && !value.get_ref<const std::string&>().empty()) return value.get<std::string>();
    return std::nullopt;
}

std::string sort_order(const nlohmann::json& request, const std::vector<std::pair<std::string_view, std::string_view>>& columns) {
    std::string order;
    const auto* fields = member(request, "sortField");
    const auto* directions = member(request, "sortOrder");
    // sortField may be one ["field", "dir"] pair when sortOrder is absent. Otherwise fields and
    // directions match by position, so sortField ["a","b"] with sortOrder ["desc"] gives "a DESC,
    // b ASC".
    if (fields && is_sort_pair(*fields) && !directions) {
        add_sort(order, columns, (*fields)[0], &(*fields)[1]);
    } else {
        for (std::size_t i = 0; const auto* field = nth(fields, i); ++i) add_sort(order, columns, *field, nth(directions, i));
    }
    // sortFields adds more pairs after sortField's, either a single pair or a list of pairs.
    if (const auto* pairs = member(request, "sortFields")) {
        if (is_sort_pair(*pairs)) add_sort(order, columns, (*pairs)[0], &(*pairs)[1]);
        for (std::size_t i = 0; pairs->is_array() && i < pairs->size(); ++i) {
            if (is_sort_pair((*pairs)[i])) add_sort(order, columns, (*pairs)[i][0], &(*pairs)[i][1]);
        }
    }
    return order;
}

Query::Query(const Entity& entity, std::string_view company_id, const nlohmann::json& request) : entity_(&entity) {
    // Joins go first because their "?" come before the WHERE clause.
    apply_joins(company_id);
    where(std::string{entity.company_column} + " = ?", {std::string{company_id}});
    apply_filters(request);
    apply_keyword(request);
    apply_state(request);
    apply_dates(request);
    apply_sort(request);
    apply_page(request);
}

std::string Query::from() const { return relation_ + " WHERE " + conditions_; }

// Join values come before any condition's, as their "?" do in the SQL.
void Query::apply_joins(std::string_view company_id) {
    relation_ = std::string{entity_->table};
    for (const auto& join : entity_->joins) {
        relation_ += join.keep_unmatched ? " LEFT JOIN " : " JOIN ";
        // Each join is also limited to the company, which adds one value per join.
        relation_ += std::string{join.table} + " ON (" + std::string{join.on} + ") AND " + std::string{join.company_column} + " = ?";
        values_.emplace_back(std::string{company_id});
    }
}

void Query::apply_filters(const nlohmann::json& request) {
    for (const auto& filter : entity_->filters) {
        const auto* field = member(request, filter.name);
        const auto value = field ? filter_value(*field) : std::nullopt;
        if (!value) continue;
        // Every "?" in the condition is bound to the same value.
        const auto marks = static_cast<std::size_t>(std::count(filter.condition.begin(), filter.condition.end(), '?'));
        where(filter.condition, std::vector<db::Value>(marks, *value));
    }
}

Query& Query::where(std::string_view condition, std::vector<db::Value> values) {
    // Each condition is parenthesised, so an OR inside it cannot escape the AND chain.
    if (!conditions_.empty()) conditions_ += " AND ";
    conditions_ += "(";
    conditions_ += condition;
    conditions_ += ")";
    for (auto& value : values) values_.push_back(std::move(value));
    return *this;
}

Query& Query::where_in(std::string_view column, const std::vector<db::Value>& values) {
    // An empty list matches no rows, rather than producing "IN ()".
    if (values.empty()) return where("0");
    std::string condition{column};
    condition += " IN (";
    for (std::size_t i = 0; i < values.size(); ++i) condition += i ? ",?" : "?";
    condition += ")";
    return where(condition, values);
}

void Query::apply_keyword(const nlohmann::json& request) {
    const auto* keyword = member(request, "keyword");
    if (!keyword || !keyword->is_string()) return;
    const auto* keytype = member(request, "keytype");
    const auto* columns = &entity_->keyword_columns;
    // keytype picks a named column set, and the last matching name wins. Without a match, the
    // default keyword columns are used.
    for (const auto& [name, set] : entity_->keyword_sets) {
        if (keytype && keytype->is_string() && keytype->get_ref<const std::string&>() == name) columns = &set;
    }
    // If there are no columns to search, the keyword is ignored.
    if (columns->empty()) return;
    const std::string text = trimmed(keyword->get_ref<const std::string&>());
    if (text.empty()) return;
    std::string condition;
    std::vector<db::Value> values;
    // Each column gets its own copy of the pattern, and the columns are ORed so any one match
    // keeps the row.
    for (const auto column : *columns) {
        if (!condition.empty()) condition += " OR ";
        condition += column;
        condition += " LIKE ? ESCAPE '\\'";
        values.emplace_back(like_pattern(text));
    }
    where(condition, std::move(values));
}

void Query::apply_state(const nlohmann::json& request) {
    const auto* state = member(request, "state");
    if (!state || entity_->state_column.empty()) return;
    const auto states = state_values(*state);
    // A state with no usable integers sets no filter, rather than matching nothing.
    if (states.empty()) return;
    std::vector<db::Value> values(states.begin(), states.end());
    where_in(entity_->state_column, values);
}

void Query::apply_dates(const nlohmann::json& request) {
    if (entity_->date_column.empty()) return;
    const std::string column{entity_->date_column};
    if (const auto* start = member(request, "startDay")) {
        // An unparsable date is ignored rather than refused.
        if (auto from = time_value(*start, false)) where(column + " >= ?", {*from});
    }
    if (const auto* end = member(request, "endDay")) {
        if (auto to = time_value(*end, true)) where(column + " <= ?", {*to});
    }
}

void Query::apply_sort(const nlohmann::json& request) {
    order_ = sort_order(request, entity_->sort_columns);
    // The entity's default order always comes last, as a tie-breaker after the request's sort.
    if (!entity_->default_order.empty()) order_ += (order_.empty() ? "" : ", ") + std::string{entity_->default_order};
}

void Query::apply_page(const nlohmann::json& request) {
    const auto* number = member(request, "pageNo");
    const auto* size = member(request, "pageSize");
    // With neither field present there is no page, and the whole list is returned.
    if (!number && !size) return;
    Page page;
    // The number defaults to 1 and is kept within 1 to max_page_number. The size keeps Page's
    // default and is kept within 1 to 1000. For example, pageNo 0 becomes 1 and pageSize "5000"
    // becomes 1000.
    if (number) page.number = std::clamp<std::int64_t>(integer_value(*number).value_or(1), 1, max_page_number);
    if (size) page.size = std::clamp<std::int64_t>(integer_value(*size).value_or(page.size), 1, max_page_size);
    page_ = page;
}

}  // namespace cloud::list
