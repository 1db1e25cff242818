#pragma once
// What the functions and actions share: the store, the clock, the SMS
// sender, the settings that change behaviour, and the usage rules and goods
// extensions and stock sources the areas fill at start, and where exports
// are written.
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "cloud/clock.hpp"
#include "cloud/db/store.hpp"
#include "cloud/export/workbook.hpp"
#include "cloud/goods/goods_extensions.hpp"
#include "cloud/identity/sms.hpp"
#include "cloud/masterdata/usage.hpp"
#include "cloud/stock/stock_sources.hpp"

namespace cloud {

struct Services {
    db::Store& store;
    Clock clock;
    identity::SmsSender& sms;
    // Fixed SMS code of test mode; empty (the default) keeps test mode off.
    std::string sms_test_code;
    masterdata::Usage usage{};
    // Holds up the calling thread (a sign-in past its failure threshold);
    // tests replace it to note the wait instead.
    std::function<void(std::chrono::milliseconds)> pause = [](std::chrono::milliseconds wait) { std::this_thread::sleep_for(wait); };
    goods::Extensions goods{};
    // The trading documents stock documents are made from, by kind.
    stock::Sources stock_sources{};
    // Where a company's export files are written and fetched from; set at
    // start, once the file storage knows its address.
    std::function<exporting::Destination(const std::string& company_id, std::int64_t now_ms)> export_destination{};
    // "https://host:port" the stored files are served from, known once the
    // storage listener is bound.
    std::function<std::string()> storage_address = [] { return std::string{}; };
};

}  // namespace cloud
