// One call of a native command from a page, and how it is answered.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "shell/acl.hpp"

namespace shell {

class App;
using Json = nlohmann::json;

struct Error {
    std::string text;
};
// Raw bytes answered as application/octet-stream (ArrayBuffer in the page).
struct Bytes {
    std::string data;
};
using Outcome = std::variant<Json, Bytes, Error>;

class Call {
public:
    using Responder = std::function<void(Outcome)>;
    Call(App& app, std::string key, std::string window, Json args, std::string body, std::map<std::string, std::string> headers,
         acl::Scope scope, Responder responder);

    App& app;
    const std::string key;
    const std::string window;                          // label of the calling window
    const Json args;                                   // JSON arguments; empty object for raw bodies
    const std::string body;                            // raw request body when it is not JSON
    const std::map<std::string, std::string> headers;  // lower-case names
    const acl::Scope scope;                            // what the grants allow this call to touch

    // Answers the page; may be called from any thread, only the first answer counts.
    void respond(Outcome outcome);
    std::string header(const std::string& name) const;

private:
    Responder responder_;
    std::once_flag answered_;
};

using CallPtr = std::shared_ptr<Call>;

// Where a command runs: quick ones and those touching GTK on the main
// thread, blocking ones on the worker pool.
enum class Runs { main, worker };

struct Command {
    using Handler = std::function<void(const CallPtr&)>;
    Runs runs;
    Handler handler;
};

// A group of native commands ("plugin:" + name + "|" + command).
class Group {
public:
    virtual ~Group() = default;
    virtual std::string_view name() const = 0;
    // Registers the group's commands; runs in registration order when the app is built.
    virtual void init(App& app) = 0;
};

}  // namespace shell
