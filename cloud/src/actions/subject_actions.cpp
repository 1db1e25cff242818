// Income and expense subjects.
#include "cloud/actions/areas.hpp"
#include "cloud/actions/record_handlers.hpp"
#include "cloud/catalogue/permission_codes.hpp"
#include "cloud/finance/subjects.hpp"
#include "cloud/list/run.hpp"

namespace cloud::actions {
namespace {

// Runs the standard list query, then turns each row's child value into a boolean. For example,
// child 3 becomes true, and a missing child or 0 becomes false.
nlohmann::json list_subjects(Context& context) {
    const auto& subjects = finance::subject_record();
    const auto query = masterdata::list_query(context.scope(), subjects, context.data);
    auto result = list::run(context.db, query);
    for (auto& row : result.rows) row["child"] = row.value("child", 0) != 0;
    // tree_or_answer gets the request data, the record, the result and the query to shape the
    // reply.
    return ok(masterdata::tree_or_answer(context.data, subjects, result, query));
}

}  // namespace

// Listing needs only membership. Saving, deleting and importing need the finance code.
void add_subject_actions(Registry& registry) {
    const auto code = catalogue::codes::finance_manage;
    const auto& subjects = finance::subject_record();
    registry.add({"finance/subject/listSubject", Access::member, "", list_subjects, Effect::reads});
    registry.add({"finance/subject/saveSubject", Access::member, code, save_handler(subjects)});
    // Deletion is refused while the subject still has child subjects, and the given message is
    // returned.
    registry.add({"finance/subject/deleteSubject", Access::member, code,
                  delete_handler(subjects, "id", {masterdata::refuse_with_children(subjects, "该科目下还有子科目，不能删除")},
                                 masterdata::Entry::acc_subject)});
    registry.add({"finance/subject/importSubject", Access::member, code, [](Context& context) {
                      // datas defaults to an empty array when absent.
                      return answer(finance::import_subjects(context.scope(), context.data.value("datas", nlohmann::json::array())));
                  }});
}

}  // namespace cloud::actions
