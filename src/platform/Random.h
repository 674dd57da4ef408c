#pragma once

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>

namespace pushfold {

// A random 128-bit identifier, used as a sort key for shuffles.
struct Guid {
    uint64_t high = 0;
    uint64_t low = 0;
    auto operator<=>(const Guid&) const = default;
    std::string ToString() const;  // 32 lowercase hex digits
};

// Thrown for a range with min >= max: a caller's mistake, never silently clamped.
class EmptyRangeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The application's one shared random source. Unseeded it starts from the
// system's entropy; Seed makes a run repeat exactly.
class Random {
public:
    static int32_t Range(int32_t min, int32_t max);  // uniform in [min, max)
    static Guid NewGuid();
    static void Seed(uint64_t seed);
    static void SeedFromEntropy();

private:
    static std::mt19937_64& Engine();
};

}  // namespace pushfold
