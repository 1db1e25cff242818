// The sales reports and the home page's figures: thin handlers over reports/.
#include "cloud/actions/areas.hpp"
#include "cloud/reports/home_figures.hpp"
#include "cloud/reports/sales_reports.hpp"

namespace cloud::actions {

void add_report_actions(Registry& registry) {
    registry.add({"sales/report/getSalesStatsData", Access::member, reports::report_code,
                  [](Context& context) { return answer(reports::sales_stats(context.scope(), context.data)); }, Effect::reads});
    registry.add({"sales/report/listSalesStatsDetail", Access::member, reports::report_code,
                  [](Context& context) { return answer(reports::sales_stats_detail(context.scope(), context.data)); }, Effect::reads});
    // Every home page draws the trend and the figures: open to members.
    registry.add({"sales/report/groupSalesStatsByDate", Access::member, "",
                  [](Context& context) { return answer(reports::sales_by_date(context.scope(), context.data)); }, Effect::reads});
    registry.add({"dashboard/getHomeStatsData", Access::member, "",
                  [](Context& context) { return ok(reports::home_figures(context.scope())); }, Effect::reads});
}

}  // namespace cloud::actions
