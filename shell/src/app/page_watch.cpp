/*
 * A clock-driven state machine with no I/O: callers pass the current time in and get back what to
 * do. It keeps at most one ping outstanding and starts the silence count when that ping is sent.
 * It asks once for the prompt after silence reaches the limit. It says to hide the prompt when the
 * ping is answered, when a new page commits, or (without a return value) when the user chooses to
 * wait.
 */
#include "shell/page_watch.hpp"

namespace shell {

PageWatch::PageWatch(PageWatchTiming timing, Time now) : timing_(timing), last_sent_(now), silent_since_(now) {}

PageWatch::Step PageWatch::tick(Time now) {
    Step step;
    // One ping at a time: a busy page would only pile them up.
    if (!outstanding_ && now - last_sent_ >= timing_.ping_interval) {
        outstanding_ = Ping{next_id_++, now};
        last_sent_ = now;
        silent_since_ = now;
        step.ping = outstanding_->id;
    } else if (outstanding_ && !asking_ && now - silent_since_ >= timing_.silence_limit) {
        asking_ = true;
        step.prompt = Prompt::show;
    }
    return step;
}

PageWatch::Prompt PageWatch::answered(PingId id) {
    // An id other than the outstanding one, for example from before a new page, is ignored.
    if (!outstanding_ || outstanding_->id != id) return Prompt::none;
    outstanding_.reset();
    if (!asking_) return Prompt::none;
    asking_ = false;
    return Prompt::hide;
}

void PageWatch::wait(Time now) {
    asking_ = false;
    silent_since_ = now;
}

PageWatch::Prompt PageWatch::new_page(Time now) {
    outstanding_.reset();
    last_sent_ = now;
    silent_since_ = now;
    if (!asking_) return Prompt::none;
    asking_ = false;
    return Prompt::hide;
}

}  // namespace shell
