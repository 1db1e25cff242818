#pragma once
// What the property tests draw their sequences from: a generator of our own,
// so a seed means the same sequence on every machine, and the seeds to run:
// fixed ones in CI, or a comma list given in an environment variable by hand.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace cloud::testing {

class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // In [0, bound).
    std::int64_t below(std::int64_t bound) { return static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(bound)); }

private:
    std::uint64_t state_;
};

// The seeds `variable` lists ("1,2,3"), else `fixed`.
inline std::vector<std::uint64_t> chosen_seeds(const char* variable, std::vector<std::uint64_t> fixed) {
    const char* given = std::getenv(variable);
    if (!given) return fixed;
    std::vector<std::uint64_t> list;
    std::stringstream text{given};
    for (std::string item; std::getline(text, item, ',');) list.push_back(std::stoull(item));
    return list;
}

}  // namespace cloud::testing
