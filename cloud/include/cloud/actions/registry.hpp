#pragma once
// Every action of "pelor-app" and "pelor-common" is registered once, with its
// path, who may call it, the permission code it needs and whether it writes.
// Each area adds its actions from its own source file (see areas.hpp).
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/actions/context.hpp"
#include "cloud/domain/result.hpp"

namespace cloud::actions {

enum class Access {
    anyone,  // no session needed (sign-in and registration)
    user,    // a valid session token
    member,  // a session, membership of `companyId` and the permission code
};

// Reads run on a read-only connection beside the writer; a read that tries
// to write fails.
enum class Effect { writes, reads };

using Handler = std::function<nlohmann::json(Context&)>;

// The codes of catalogue/permission_codes.hpp an action accepts: holding any
// one of them suffices; none (or a single empty code) admits any member.
class Permissions {
public:
    Permissions() = default;
    Permissions(const char* code) : Permissions(std::string{code}) {}
    Permissions(std::string code);
    Permissions(std::initializer_list<std::string> codes);
    Permissions(const std::vector<std::string>& codes);

    const std::vector<std::string>& codes() const { return codes_; }
    bool any_member() const { return codes_.empty(); }
    bool held_by(const Membership& membership) const;

private:
    std::vector<std::string> codes_;
};

// An action that calls an outside peer: `check` reads what the call needs
// (its failure ends the action), `call` talks to the peer with no
// transaction open, and `record` keeps the peer's answer in a write.
// `check_effect` writes lets the check note what it is about to ask, and
// `after`, when set, may call the peer again on what was recorded (with no
// transaction open); its answer is the action's.
struct PeerSteps {
    std::function<nlohmann::json(Context&)> check;
    std::function<Result<nlohmann::json>(const nlohmann::json& checked)> call;
    std::function<nlohmann::json(Context&, const nlohmann::json& answered)> record;
    Effect check_effect = Effect::reads;
    std::function<nlohmann::json(const nlohmann::json& recorded)> after{};
};

struct Action {
    std::string path;
    Access access = Access::member;
    Permissions permissions{};
    Handler handler;
    Effect effect = Effect::writes;
    PeerSteps peer{};  // used instead of `handler` when it has a `call`
};

class Registry {
public:
    void add(Action action);
    const Action* find(const std::string& path) const;
    const std::map<std::string, Action>& actions() const { return by_path_; }

private:
    std::map<std::string, Action> by_path_;
};

// CloudResult answers.
nlohmann::json ok(nlohmann::json data = nullptr);
nlohmann::json failure(std::string_view code, std::string_view message);
nlohmann::json failure(const Refusal& refusal);
bool is_failure(const nlohmann::json& result);

// The CloudResult of a domain answer.
nlohmann::json answer(const Result<nlohmann::json>& result);
nlohmann::json answer(const Outcome& outcome);

}  // namespace cloud::actions
