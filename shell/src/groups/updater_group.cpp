// Self-update from the configured endpoints. Arguments:
//   check {} -> null, or {rid, currentVersion, version, date, body, rawJson}
//   download_and_install {onEvent: callback id, rid} -> null once installed;
//     onEvent receives {event: "Started", data: {contentLength}},
//     {event: "Progress", data: {chunkLength}} per piece, then {event: "Finished"}.
//   resources close {rid} forgets an update handed out by check.
#include <map>
#include <mutex>

#include "shell/groups.hpp"
#include "shell/updater/check.hpp"
#include "shell/updater/install.hpp"
#include "simple_group.hpp"

namespace shell::groups {

namespace {

// Keeps each update that check found under a rid, so download_and_install can later use the same
// one. The mutex guards the map and the counter, since check and download run on the worker while
// close runs on the main thread.
class UpdaterGroup : public Group {
public:
    std::string_view name() const override { return "updater"; }

    void init(App& app) override {
        const auto& config = app.config();
        // Settings and the version are copied at init, so the worker commands read them without
        // locking.
        settings_ = {config.updater.endpoints, config.updater.pubkey, config.updater.insecure_transport};
        current_version_ = config.version;
        app.add_command("plugin:updater|check", {Runs::worker, [this](const CallPtr& call) { check(call); }});
        app.add_command("plugin:updater|download_and_install", {Runs::worker, [this](const CallPtr& call) { download_and_install(call); }});
        app.add_command("plugin:resources|close", {Runs::main, [this](const CallPtr& call) {
                                                       std::lock_guard lock(mutex_);
                                                       // A missing rid reads as 0, which check never hands
                                                       // out because rids start at 1, so nothing is erased.
                                                       updates_.erase(call->args.value("rid", 0LL));
                                                       call->respond(Json(nullptr));
                                                   }});
    }

private:
    void check(const CallPtr& call) {
        auto found = updater::check(settings_, current_version_);
        if (!found) return call->respond(Error{found.error().message});
        // A successful check that found no update answers null.
        if (!*found) return call->respond(Json(nullptr));
        const updater::Update& update = **found;
        long long rid;
        {
            std::lock_guard lock(mutex_);
            // Rids increase from 1 and are never reused.
            rid = next_rid_++;
            updates_[rid] = update;
        }
        // rawJson is passed on parsed, or as null when it does not parse.
        Json raw = Json::parse(update.raw_json, nullptr, false);
        call->respond(Json{{"rid", rid},
                           {"currentVersion", update.current_version},
                           {"version", update.version},
                           {"date", update.date ? Json(*update.date) : Json(nullptr)},
                           {"body", update.body ? Json(*update.body) : Json(nullptr)},
                           {"rawJson", raw.is_discarded() ? Json(nullptr) : raw}});
    }

    void download_and_install(const CallPtr& call) {
        std::optional<updater::Update> update;
        {
            std::lock_guard lock(mutex_);
            // The update is copied out under the lock, so the long download runs without holding
            // it and a close meanwhile does not affect it.
            if (auto it = updates_.find(call->args.value("rid", 0LL)); it != updates_.end()) update = it->second;
        }
        if (!update) return call->respond(Error{"no update with this rid; check for updates first"});
        auto target = updater::current_executable();
        if (!target) return call->respond(Error{target.error().message});

        // Progress messages go to this callback id in the calling window; a missing onEvent gives
        // 0.
        const long long channel = call->args.value("onEvent", 0LL);
        App& app = call->app;
        auto report = [&app, window = call->window, channel](Json message) {
            // This runs on the worker, so reports are posted to the main thread. app is captured
            // by reference, so the App must outlive each queued task.
            App::post([&app, window, channel, message = std::move(message)] { app.send(window, channel, message); });
        };
        updater::DownloadProgress progress{
            [report](std::optional<std::uint64_t> length) {
                report({{"event", "Started"}, {"data", {{"contentLength", length ? Json(*length) : Json(nullptr)}}}});
            },
            [report](std::size_t chunk) {
                report({{"event", "Progress"}, {"data", {{"chunkLength", chunk}}}});
            }};
        // A fresh cancellation that nothing else keeps is passed in, so no command here can cancel
        // the download.
        auto installed = updater::download_and_install(*update, settings_, progress, http::Cancellation(), *target);
        if (!installed) return call->respond(Error{installed.error().message});
        // Finished is reported only after the install succeeds. A failure answers with an error
        // and sends no Finished event.
        report({{"event", "Finished"}});
        call->respond(Json(nullptr));
    }

    updater::Settings settings_;
    std::string current_version_;
    std::mutex mutex_;
    long long next_rid_ = 1;
    std::map<long long, updater::Update> updates_;
};

}  // namespace

std::unique_ptr<Group> updater() { return std::make_unique<UpdaterGroup>(); }

}  // namespace shell::groups
