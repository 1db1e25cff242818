/*
 * Keeps the table of actions by path, and the helpers that shape each handler's JSON reply.
 * Permissions keeps a list of non-empty codes. It is held when any_member() is true or when the
 * membership holds one of those codes. Registry::add refuses bad or repeated actions, and find
 * returns a pointer into the map. ok, failure and answer build the code/message/data envelope, and
 * is_failure reads it back.
 */
#include "cloud/actions/registry.hpp"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace cloud::actions {

// An empty code adds nothing, so Permissions("") has no codes.
Permissions::Permissions(std::string code) {
    if (!code.empty()) codes_.push_back(std::move(code));
}

Permissions::Permissions(std::initializer_list<std::string> codes) : Permissions(std::vector<std::string>(codes)) {}

Permissions::Permissions(const std::vector<std::string>& codes) {
    // Empty strings are dropped, so {"", "a"} keeps only "a".
    std::ranges::copy_if(codes, std::back_inserter(codes_), [](const std::string& code) { return !code.empty(); });
}

bool Permissions::held_by(const Membership& membership) const {
    return any_member() || std::ranges::any_of(codes_, [&](const std::string& code) { return membership.holds(code); });
}

void Registry::add(Action action) {
    // The path is copied first because the action is moved into the map below, and the error
    // messages still need the path.
    const std::string path = action.path;
    if (!action.handler && !action.peer.call) throw std::logic_error("action without a handler: " + path);
    if (action.peer.call && !(action.peer.check && action.peer.record)) throw std::logic_error("peer action without its steps: " + path);
    // emplace does not overwrite. A second action with the same path leaves the first one in place
    // and throws.
    if (!by_path_.emplace(path, std::move(action)).second) {
        throw std::logic_error("action registered twice: " + path);
    }
}

const Action* Registry::find(const std::string& path) const {
    const auto found = by_path_.find(path);
    return found == by_path_.end() ? nullptr : &found->second;
}

nlohmann::json ok(nlohmann::json data) { return {{"code", 0}, {"message", ""}, {"data", std::move(data)}}; }

nlohmann::json failure(std::string_view code, std::string_view message) { return {{"code", code}, {"message", message}}; }

nlohmann::json failure(const Refusal& refusal) { return failure(refusal.code, refusal.message); }

nlohmann::json answer(const Result<nlohmann::json>& result) { return result ? ok(*result) : failure(result.refusal()); }

nlohmann::json answer(const Outcome& outcome) { return outcome ? ok() : failure(outcome.refusal()); }

bool is_failure(const nlohmann::json& result) {
    // Anything that is not an object, or has no code, counts as success. For example, ok() has
    // code 0 and is not a failure, and "NOT_FOUND" is a failure. An empty string or false also
    // counts as success, while an array or object code counts as a failure.
    const auto code = result.is_object() && result.contains("code") ? result["code"] : nlohmann::json{};
    if (code.is_null()) return false;
    if (code.is_boolean()) return code.get<bool>();
    if (code.is_number()) return code.get<double>() != 0.0;
    if (code.is_string()) return !code.get_ref<const std::string&>().empty();
    return true;
}

}  // namespace cloud::actions
