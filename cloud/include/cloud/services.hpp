#pragma once
// What the functions and actions share: the store, the clock, the SMS
// sender, the settings that change behaviour and the usage rules the areas
// fill at start.
#include <string>

#include "cloud/clock.hpp"
#include "cloud/db/store.hpp"
#include "cloud/identity/sms.hpp"
#include "cloud/masterdata/usage.hpp"

namespace cloud {

struct Services {
    db::Store& store;
    Clock clock;
    identity::SmsSender& sms;
    // Fixed SMS code of test mode; empty (the default) keeps test mode off.
    std::string sms_test_code;
    masterdata::Usage usage{};
};

}  // namespace cloud
