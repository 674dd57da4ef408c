#include "gametheory/NashThresholds.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "gametheory/HandClass.h"

namespace pushfold::gametheory {

namespace {

// [ante][seat][face][class]; written by pushfold-nashgen (tools/nashgen).
constexpr uint8_t kTenths[] = {
#include "gametheory/NashThresholdData.inc"
};

constexpr size_t kEntries = size_t{kThresholdAnteCount} * kThresholdSeats * 2 * kClassCount;

double At(int ante, int seat, ThresholdFace face, int handClass) {
    if (std::size(kTenths) != kEntries) {
        throw std::logic_error("the Nash threshold data holds " + std::to_string(std::size(kTenths)) +
                               " entries instead of " + std::to_string(kEntries) + "; run pushfold-nashgen");
    }
    const size_t index =
        ((static_cast<size_t>(ante) * kThresholdSeats + static_cast<size_t>(seat)) * 2 +
         (face == ThresholdFace::kPush ? 0 : 1)) * kClassCount + static_cast<size_t>(handClass);
    return kTenths[index] / 10.0;
}

}  // namespace

std::optional<double> LargestStack(ThresholdFace face, int seat, double ante, int handClass) {
    if (seat < 0 || seat >= kThresholdSeats || handClass < 0 || handClass >= kClassCount || !(ante == ante)) {
        return std::nullopt;
    }
    const auto upper = std::upper_bound(kThresholdAntes.begin(), kThresholdAntes.end(), ante);
    if (upper == kThresholdAntes.begin()) {
        return At(0, seat, face, handClass);
    }
    if (upper == kThresholdAntes.end()) {
        return At(kThresholdAnteCount - 1, seat, face, handClass);
    }
    const int high = static_cast<int>(upper - kThresholdAntes.begin());
    const int low = high - 1;
    const double weight = (ante - kThresholdAntes[static_cast<size_t>(low)]) /
                          (kThresholdAntes[static_cast<size_t>(high)] - kThresholdAntes[static_cast<size_t>(low)]);
    const double a = At(low, seat, face, handClass);
    const double b = At(high, seat, face, handClass);
    // Never played at one end: no stack between "never" and 1 BB means
    // anything, so the nearer ante's answer stands.
    if (a <= 0 || b <= 0) {
        return weight < 0.5 ? a : b;
    }
    return a + (b - a) * weight;
}

std::optional<std::array<double, 169>> LargestStacks(ThresholdFace face, int seat, double ante) {
    std::array<double, 169> stacks{};
    for (int c = 0; c < kClassCount; ++c) {
        const std::optional<double> stack = LargestStack(face, seat, ante, c);
        if (!stack) {
            return std::nullopt;
        }
        stacks[static_cast<size_t>(c)] = *stack;
    }
    return stacks;
}

}  // namespace pushfold::gametheory
