// Line formulas the client does not compute itself. The client runs every
// function it knows; the local cloud knows none beyond those, so it checks the
// request and names the first function it cannot compute. A column naming no
// function keeps the line's value. Nothing in a column is ever run.
#include "cloud/actions/areas.hpp"
#include "cloud/json_fields.hpp"

namespace cloud::actions {
namespace {

constexpr std::size_t max_columns = 50;

nlohmann::json get_row_datas(Context& context) {
    const auto& data = context.data;
    const auto row = data.is_object() ? data.find("row") : data.end();
    if (row == data.end() || !row->is_object()) return failure("INVALID_PARAM", "计算行数据必须是对象");
    const auto columns = data.find("columns");
    if (columns == data.end() || !columns->is_array() || columns->empty() || columns->size() > max_columns) {
        return failure("INVALID_PARAM", "计算列须为1～50项");
    }
    for (const auto& column : *columns) {
        if (text_field(column, "name").empty()) return failure("INVALID_PARAM", "计算列缺少字段标识");
    }
    nlohmann::json values = nlohmann::json::array();
    for (const auto& column : *columns) {
        const std::string func = text_field(column, "valueFunc");
        if (!func.empty()) return failure("UNKNOWN_FORMULA", "未知计算函数：" + func);
        const std::string name = text_field(column, "name");
        values.push_back({{"name", name}, {"value", row->value(name, nlohmann::json(""))}});
    }
    return ok(values);
}

}  // namespace

void add_formula_actions(Registry& registry) { registry.add({"dynamic/getRowDatas", Access::member, "", get_row_datas, Effect::reads}); }

}  // namespace cloud::actions
