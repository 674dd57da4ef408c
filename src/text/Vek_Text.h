#pragma once

#include <cstdint>
#include <string>

namespace pushfold {

// Number-to-text helpers for labels. Pure; none keeps state.
class Vek_Text {
public:
    // Digits grouped in threes by ",", a leading "-" when negative: 1234567 -> "1,234,567".
    static std::string NumberFormat(int64_t number);
    // The integer part (truncated toward zero) grouped as above; with rightCount > 0
    // a "." and that many decimals follow, cut, not rounded: (-2.75, 1) -> "-2.7".
    // Values beyond the 64-bit range are clamped to it, NaN counts as 0.
    static std::string NumberFormat(float number, int32_t rightCount = 0);
    // A duration in Japanese units: 3661 -> "1時間1分1秒". A negative duration
    // is the positive one with a leading "-".
    static std::string TimeText(int32_t timeInt);
    // At least `digits` digits, leading zeros after any "-": (-5, 3) -> "-005".
    static std::string ZeroFill(int32_t number, int32_t digits);
    // The fill ratio of a meter in [0, 1]. An empty meter over an empty
    // maximum (0, 0) and NaN inputs give 0.
    static float MeterScale(float meterValue, float maxValue);
};

}  // namespace pushfold
