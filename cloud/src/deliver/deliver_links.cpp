/*
 * Registers a record reader for kinds marked as delivering. It attaches the delivery orders linked
 * to the record's _id, as a list of ids plus a matching list of order documents.
 */
#include "cloud/deliver/deliver_links.hpp"

#include "cloud/deliver/deliver_record.hpp"

namespace cloud::deliver {

void register_readers(documents::RecordReaders& readers) {
    readers.push_back([](const Scope& scope, const documents::Kind& kind, nlohmann::json& record) {
        if (!kind.delivers) return;
        nlohmann::json ids = nlohmann::json::array();
        nlohmann::json documents = nlohmann::json::array();
        for (const auto& id : deliver_ids_of(scope.db, scope.company_id, record.value("_id", ""))) {
            const auto order = load_deliver(scope.db, scope.company_id, id);
            // An id whose order does not load is left out of both lists, so they stay aligned.
            if (!order) continue;
            ids.push_back(id);
            documents.push_back(deliver_json(*order));
        }
        record["deliver_orders_ids"] = std::move(ids);
        record["deliver_orders"] = std::move(documents);
    });
}

}  // namespace cloud::deliver
