#pragma once
// What the functions and actions share: the store, the clock, the SMS
// sender, the settings that change behaviour, and the usage rules and goods
// extensions, stock sources and document listeners the areas fill at start,
// and the file
// storage.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "cloud/clock.hpp"
#include "cloud/db/store.hpp"
#include "cloud/documents/listeners.hpp"
#include "cloud/documents/record_readers.hpp"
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
    // Told of every change of a trading document, inside its transaction.
    documents::Listeners document_listeners{};
    // Add to a trading document's read what other areas keep of it.
    documents::RecordReaders record_readers{};
    // The file storage: the folder stored files live in and the https
    // address ("https://host:port") they are served from, known once the
    // storage listener is bound. Exports are written into it.
    struct FileStorage {
        std::filesystem::path root;
        std::function<std::string()> address = [] { return std::string{}; };
    } storage{};
};

}  // namespace cloud
