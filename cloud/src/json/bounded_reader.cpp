/*
 * Parses JSON under a nesting-depth and value-count limit. It returns nullopt for malformed text
 * and for text that breaks a limit, so callers see both the same way.
 */
#include "cloud/json/bounded_reader.hpp"

namespace cloud::json {
namespace {

// Thrown from the parser callback to abort parsing.
struct LimitBroken {};

}  // namespace

std::optional<nlohmann::json> read_bounded(std::string_view text, const ReadLimits& limits) {
    std::size_t values = 0;
    // The callback sees every event before the tree grows; throwing stops
    // the (iterative) parser at once.
    const auto guard = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start || event == Event::array_start) {
            // Checked only when a container opens, against the depth the parser reports for it.
            if (static_cast<std::size_t>(depth) >= limits.max_depth) throw LimitBroken{};
        }
        // Container starts and values count; keys and container ends do not.
        if (event != Event::object_end && event != Event::array_end && event != Event::key && ++values > limits.max_values) {
            throw LimitBroken{};
        }
        return true;
    };
    try {
        // Exceptions are on so both kinds of failure arrive as catchable exceptions. Comments in
        // the text are not allowed.
        return nlohmann::json::parse(text.begin(), text.end(), guard, true, false);
    } catch (const LimitBroken&) {
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace cloud::json
