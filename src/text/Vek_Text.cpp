#include "text/Vek_Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pushfold {

namespace {

std::string GroupDigits(std::string digits) {
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    const size_t count = digits.size();
    for (size_t i = 0; i < count; ++i) {
        size_t fromRight = count - i;
        if (i > 0 && fromRight % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

// |number| without overflow for the most negative value.
uint64_t Magnitude(int64_t number) {
    return number < 0 ? uint64_t{0} - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
}

int64_t TruncateToInt64(float number) {
    if (std::isnan(number)) {
        return 0;
    }
    // 2^63 is exactly representable; anything at or past it does not fit.
    constexpr float kLimit = 9223372036854775808.0f;
    if (number >= kLimit) {
        return std::numeric_limits<int64_t>::max();
    }
    if (number < -kLimit) {
        return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(number);
}

}  // namespace

std::string Vek_Text::NumberFormat(int64_t number) {
    std::string grouped = GroupDigits(std::to_string(Magnitude(number)));
    if (number < 0) {
        grouped.insert(grouped.begin(), '-');
    }
    return grouped;
}

std::string Vek_Text::NumberFormat(float number, int32_t rightCount) {
    std::string text = NumberFormat(TruncateToInt64(number));
    if (rightCount <= 0) {
        return text;
    }
    double fraction = std::isfinite(number) ? std::fmod(static_cast<double>(number), 1.0) : 0.0;
    if (fraction < 0 && text.front() != '-') {
        text.insert(text.begin(), '-');  // -0.5 keeps its sign once decimals show
    }
    fraction = std::fabs(fraction);
    text += '.';
    for (int32_t i = 0; i < rightCount; ++i) {
        fraction *= 10.0;
        double digit = std::floor(fraction);
        fraction -= digit;
        text += static_cast<char>('0' + static_cast<int>(digit));
    }
    return text;
}

std::string Vek_Text::TimeText(int32_t timeInt) {
    // 64 bits, so that the most negative value has a magnitude too.
    int64_t time = timeInt < 0 ? -int64_t{timeInt} : int64_t{timeInt};
    int64_t d = time / 86400;
    int64_t h = (time % 86400) / 3600;
    int64_t m = (time % 3600) / 60;
    int64_t s = time % 60;
    std::string text = timeInt < 0 ? std::string(1, '-') : std::string();
    if (time >= 86400) {
        text += std::to_string(d) + "日";
    }
    if (time >= 3600) {
        text += std::to_string(h) + "時間";
    }
    if (time >= 60) {
        text += std::to_string(m) + "分";
    }
    text += std::to_string(s);
    text += "秒";
    return text;
}

std::string Vek_Text::ZeroFill(int32_t number, int32_t digits) {
    std::string text = std::to_string(Magnitude(number));
    if (static_cast<int64_t>(text.size()) < digits) {
        text.insert(0, static_cast<size_t>(digits) - text.size(), '0');
    }
    if (number < 0) {
        text.insert(text.begin(), '-');
    }
    return text;
}

float Vek_Text::MeterScale(float meterValue, float maxValue) {
    if (std::isnan(meterValue) || std::isnan(maxValue)) {
        return 0.0f;
    }
    if (meterValue < 0) {
        return 0.0f;
    }
    if (maxValue < 0) {
        return 1.0f;
    }
    if (maxValue == 0) {
        return meterValue == 0 ? 0.0f : 1.0f;
    }
    return std::min(meterValue / maxValue, 1.0f);
}

}  // namespace pushfold
