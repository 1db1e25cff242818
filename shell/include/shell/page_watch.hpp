// Whether a window's page still answers. WebKit's own unresponsive flag
// misses a page busy in script, so the shell asks the page itself: a no-op
// script at a steady pace, and a question to the user after a long silence.
// The shell never reloads on its own; only the user's answer does.
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>

namespace shell {

struct PageWatchTiming {
    std::chrono::milliseconds ping_interval;
    std::chrono::milliseconds silence_limit;
    // How often the window's timer drives the watch.
    std::chrono::milliseconds check_interval;
};

inline constexpr PageWatchTiming page_watch_timing{std::chrono::seconds(2), std::chrono::seconds(15), std::chrono::milliseconds(500)};

class PageWatch {
public:
    using Time = std::chrono::steady_clock::time_point;
    using PingId = std::uint64_t;

    enum class Prompt { none, show, hide };

    struct Step {
        std::optional<PingId> ping;  // a ping to send now
        Prompt prompt = Prompt::none;
    };

    PageWatch(PageWatchTiming timing, Time now);

    Step tick(Time now);
    // The page ran ping `id`; an answer to an older ping or one forgotten by
    // a reload does not count.
    Prompt answered(PingId id);
    // The user chose to wait: the silence is counted anew.
    void wait(Time now);
    // A new document, loaded by the page or by the user's reload: a ping to
    // the old one may never come back and is forgotten, and a question about
    // the old one is moot.
    Prompt new_page(Time now);

    bool asking() const { return asking_; }

private:
    struct Ping {
        PingId id;
        Time sent;
    };

    PageWatchTiming timing_;
    PingId next_id_ = 1;
    Time last_sent_;
    std::optional<Ping> outstanding_;
    Time silent_since_;
    bool asking_ = false;
};

}  // namespace shell
