#pragma once
// What domain code answers: a value, or a refusal with the code and the
// message the caller is shown. Only the action dispatcher, the cloud-object
// layer and the gateway turn a refusal into wire JSON.
#include <string>
#include <utility>
#include <variant>

namespace cloud {

struct Refusal {
    std::string code;
    std::string message;
};

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : outcome_{std::move(value)} {}
    Result(Refusal refusal) : outcome_{std::move(refusal)} {}

    bool ok() const { return std::holds_alternative<T>(outcome_); }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<T>(outcome_); }
    const T& value() const& { return std::get<T>(outcome_); }
    T&& value() && { return std::get<T>(std::move(outcome_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const Refusal& refusal() const { return std::get<Refusal>(outcome_); }

private:
    std::variant<T, Refusal> outcome_;
};

// The answer of a step that yields nothing but may be refused.
struct Done {};
using Outcome = Result<Done>;

inline Outcome done() { return Done{}; }

}  // namespace cloud
