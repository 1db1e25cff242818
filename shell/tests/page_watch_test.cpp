/*
 * Tests PageWatch by replaying scripted events at offsets from a fixed start and recording what
 * the watch asks for. A tick may return a ping id and a prompt, and answers, new documents and
 * waits feed back into the watch. The cases fit a ping every 2 s and a question after 15 s of
 * silence following an unanswered ping.
 */
#include "shell/page_watch.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using shell::PageWatch;

const shell::PageWatchTiming timing{2s, 15s, 500ms};

// One event the page or the user gives the watch, at a time from its start.
struct Event {
    enum Kind { tick, answer, answer_stale, wait, new_page } kind;
    std::chrono::milliseconds at;
};

// What the watch asked for: "ping", "show", "hide", or nothing.
std::vector<std::string> play(const std::vector<Event>& events) {
    // start is a default-constructed Time, and only offsets matter, since each event's time is
    // start plus its offset.
    const PageWatch::Time start{};
    PageWatch watch(timing, start);
    std::vector<std::string> seen;
    // Holds the id from the latest tick that pinged. answer replies to this id, and answer_stale
    // replies to the id one below it.
    PageWatch::PingId last_ping = 0;
    auto note = [&](PageWatch::Prompt prompt) {
        if (prompt == PageWatch::Prompt::show) seen.push_back("show");
        if (prompt == PageWatch::Prompt::hide) seen.push_back("hide");
    };
    for (const Event& e : events) {
        const PageWatch::Time now = start + e.at;
        switch (e.kind) {
            case Event::tick: {
                const PageWatch::Step step = watch.tick(now);
                if (step.ping) {
                    last_ping = *step.ping;
                    seen.push_back("ping");
                }
                note(step.prompt);
                break;
            }
            case Event::answer: note(watch.answered(last_ping)); break;
            case Event::answer_stale: note(watch.answered(last_ping - 1)); break;
            // wait() returns nothing, so it adds nothing to what is seen.
            case Event::wait: watch.wait(now); break;
            case Event::new_page: note(watch.new_page(now)); break;
        }
    }
    return seen;
}

TEST(PageWatch, AsksOnlyAfterALongSilenceAndNeverReloadsUnasked) {
    struct Case {
        const char* name;
        std::vector<Event> events;
        std::vector<std::string> seen;
    };
    // In the first case, the tick at 1 s is early and 2 s pings. The tick at 3 s comes only 1 s
    // later and stays quiet, and 4 s pings again. In the third case, 2 s + 15 s = 17 s shows the
    // question, while the tick at 16.9 s in the second case does not. After the wait at 20 s, the
    // tick at 34 s is 14 s on and stays quiet, and 35 s shows the question again.
    const Case cases[] = {
        {"pings every interval while the page answers",
         {{Event::tick, 1s}, {Event::tick, 2s}, {Event::answer, 2100ms}, {Event::tick, 3s}, {Event::tick, 4s}, {Event::answer, 4s}},
         {"ping", "ping"}},
        {"a silent page gets no second ping and no question before the limit",
         {{Event::tick, 2s}, {Event::tick, 4s}, {Event::tick, 10s}, {Event::tick, 16900ms}},
         {"ping"}},
        {"the question comes once the limit has passed since the unanswered ping",
         {{Event::tick, 2s}, {Event::tick, 17s}, {Event::tick, 20s}, {Event::tick, 40s}},
         {"ping", "show"}},
        {"the page answering closes the question and the pings go on",
         {{Event::tick, 2s}, {Event::tick, 17s}, {Event::answer, 18s}, {Event::tick, 18s}, {Event::tick, 32s}},
         {"ping", "show", "hide", "ping"}},
        {"an answer to an older ping counts for nothing",
         {{Event::tick, 2s}, {Event::answer_stale, 3s}, {Event::tick, 17s}},
         {"ping", "show"}},
        {"waiting counts the silence anew",
         {{Event::tick, 2s}, {Event::tick, 17s}, {Event::wait, 20s}, {Event::tick, 34s}, {Event::tick, 35s}},
         {"ping", "show", "show"}},
        {"waiting, then the page answers: no question again",
         {{Event::tick, 2s}, {Event::tick, 17s}, {Event::wait, 20s}, {Event::answer, 25s}, {Event::tick, 35s}, {Event::tick, 49s}},
         {"ping", "show", "ping"}},
        {"a new document, by the user's reload or the page's own load, forgets the old ping and ends the question",
         {{Event::tick, 2s},
          {Event::tick, 17s},
          {Event::new_page, 18s},
          {Event::answer, 18s},
          {Event::tick, 19s},
          {Event::tick, 20s},
          {Event::tick, 34s}},
         {"ping", "show", "hide", "ping"}},
        {"a ping lost with the old document does not count as silence",
         {{Event::tick, 2s}, {Event::new_page, 3s}, {Event::tick, 5s}, {Event::answer, 5s}, {Event::tick, 18s}},
         {"ping", "ping", "ping"}},
    };
    for (const Case& c : cases) EXPECT_EQ(play(c.events), c.seen) << c.name;
}

}  // namespace
