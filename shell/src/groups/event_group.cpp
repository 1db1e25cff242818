// listen {event, handler: callback id, target?} -> listener id;
// unlisten {event, eventId}; emit {event, payload}; emit_to {target, event, payload}.
#include "shell/groups.hpp"
#include "simple_group.hpp"

namespace shell::groups {

namespace {

// A target is a label, or an object carrying one.
std::optional<std::string> target_label(const Json& args) {
    // An absent or null target gives no label and a string is the label itself. An object gives
    // its label field, which may be empty, and any other type gives none.
    auto it = args.find("target");
    if (it == args.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_object()) return text_arg(*it, "label");
    return std::nullopt;
}

void listen(const CallPtr& call) {
    const std::string event = text_arg(call->args, "event");
    auto handler = call->args.find("handler");
    // The handler must be an integer callback id. A missing event name or handler fails before
    // anything is registered.
    if (event.empty() || handler == call->args.end() || !handler->is_number_integer())
        return call->respond(Error{"listen needs an event name and a handler"});
    // An empty label, from no target or a target object without one, resolves to the calling
    // window.
    auto window = target_label(call->args).value_or(call->window);
    call->respond(Json(call->app.listen(event, window.empty() ? call->window : window, handler->get<long long>())));
}

void unlisten(const CallPtr& call) {
    auto id = call->args.find("eventId");
    if (id == call->args.end() || !id->is_number_integer()) return call->respond(Error{"unlisten needs an eventId"});
    call->app.unlisten(id->get<long long>());
    call->respond(Json(nullptr));
}

// emit passes no target, while emit_to passes the target label, which is still absent when none is
// given. A missing payload is sent as null.
void emit(const CallPtr& call, bool targeted) {
    const std::string event = text_arg(call->args, "event");
    if (event.empty()) return call->respond(Error{"emit needs an event name"});
    auto payload = call->args.value("payload", Json(nullptr));
    call->app.emit(event, payload, targeted ? target_label(call->args) : std::nullopt);
    call->respond(Json(nullptr));
}

}  // namespace

std::unique_ptr<Group> event() {
    return std::make_unique<SimpleGroup>("event", [](App& app, const std::string& prefix) {
        app.add_command(prefix + "listen", {Runs::main, listen});
        app.add_command(prefix + "unlisten", {Runs::main, unlisten});
        app.add_command(prefix + "emit", {Runs::main, [](const CallPtr& call) { emit(call, false); }});
        app.add_command(prefix + "emit_to", {Runs::main, [](const CallPtr& call) { emit(call, true); }});
    });
}

}  // namespace shell::groups
