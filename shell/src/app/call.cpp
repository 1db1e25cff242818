/*
 * Call carries one command invocation: its key, window, arguments, body, headers, scope and a
 * responder. respond delivers an outcome only once, and later calls are ignored. The responder
 * runs on the main loop through App::post, so any thread may respond.
 */
#include "shell/app.hpp"
#include "shell/command.hpp"

namespace shell {

Call::Call(App& app, std::string key, std::string window, Json args, std::string body, std::map<std::string, std::string> headers,
           acl::Scope scope, Responder responder)
    : app(app),
      key(std::move(key)),
      window(std::move(window)),
      args(std::move(args)),
      body(std::move(body)),
      headers(std::move(headers)),
      scope(std::move(scope)),
      responder_(std::move(responder)) {}

void Call::respond(Outcome outcome) {
    std::call_once(answered_,
                   [&] { App::post([responder = responder_, outcome = std::move(outcome)]() mutable { responder(std::move(outcome)); }); });
}

std::string Call::header(const std::string& name) const {
    // A missing header reads as an empty string, the same as a header with an empty value.
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

}  // namespace shell
