#include "platform/Random.h"

#include <cstdio>

#include "platform/Log.h"

namespace pushfold {

std::string Guid::ToString() const {
    char buffer[33];
    std::snprintf(buffer, sizeof buffer, "%016llx%016llx", static_cast<unsigned long long>(high),
                  static_cast<unsigned long long>(low));
    return buffer;
}

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

int32_t Random::Range(int32_t min, int32_t max) {
    if (min >= max) {
        std::string message =
            "Random::Range: empty range [" + std::to_string(min) + ", " + std::to_string(max) + ")";
        Log::Error(message);
        throw EmptyRangeError(message);
    }
    std::uniform_int_distribution<int64_t> dist(min, static_cast<int64_t>(max) - 1);
    return static_cast<int32_t>(dist(Engine()));
}

Guid Random::NewGuid() {
    auto& engine = Engine();
    Guid guid;
    guid.high = engine();
    guid.low = engine();
    return guid;
}

void Random::Seed(uint64_t seed) {
    Engine().seed(seed);
}

void Random::SeedFromEntropy() {
    std::random_device device;
    Engine().seed((static_cast<uint64_t>(device()) << 32) ^ device());
}

}  // namespace pushfold
