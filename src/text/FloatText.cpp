#include "text/FloatText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace pushfold {

namespace {

constexpr int kMaxDigits = 7;

// Significant digits (no leading or trailing zeros) and the decimal exponent
// of the first one, from std::to_chars' scientific form "d.ddde+XX".
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The scientific form with `precision` digits after the point, or (-1) the
// shortest that reads back as the same float.
std::string_view Scientific(std::array<char, 64>& buffer, float magnitude, int precision) {
#if defined(__EMSCRIPTEN__)
    // The web's standard library has no floating-point to_chars; printf's %e
    // writes the same form, and the shortest one is searched for.
    int length = 0;
    if (precision >= 0) {
        length =
            std::snprintf(buffer.data(), buffer.size(), "%.*e", precision, static_cast<double>(magnitude));
    } else {
        for (int digits = 0; digits <= 9; ++digits) {
            length =
                std::snprintf(buffer.data(), buffer.size(), "%.*e", digits, static_cast<double>(magnitude));
            if (std::strtof(buffer.data(), nullptr) == magnitude) {
                break;
            }
        }
    }
    return {buffer.data(), static_cast<size_t>(std::max(length, 0))};
#else
    std::to_chars_result result = precision < 0
                                      ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                                      std::chars_format::scientific)
                                      : std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                                      std::chars_format::scientific, precision);
    return {buffer.data(), static_cast<size_t>(result.ptr - buffer.data())};
#endif
}

Decimal ToDecimal(float magnitude, int precision) {
    std::array<char, 64> buffer{};
    std::string_view text = Scientific(buffer, magnitude, precision);
    size_t e = text.find('e');
    Decimal decimal;
    for (char c : text.substr(0, e)) {
        if (c != '.') {
            decimal.digits.push_back(c);
        }
    }
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') {
        decimal.digits.pop_back();
    }
    std::string_view exponent = text.substr(e + 1);
    if (!exponent.empty() && exponent.front() == '+') {
        exponent.remove_prefix(1);
    }
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), decimal.exponent);
    return decimal;
}

}  // namespace

std::string FloatToText(float value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    if (value == 0.0f) {
        return "0";
    }
    float magnitude = std::fabs(value);
    Decimal decimal = ToDecimal(magnitude, -1);
    if (static_cast<int>(decimal.digits.size()) > kMaxDigits) {
        decimal = ToDecimal(magnitude, kMaxDigits - 1);
    }

    std::string text = value < 0 ? "-" : "";
    const std::string& digits = decimal.digits;
    const int count = static_cast<int>(digits.size());
    if (decimal.exponent >= kMaxDigits || decimal.exponent < -4) {
        text += digits[0];
        if (count > 1) {
            text += '.';
            text.append(digits, 1);
        }
        text += decimal.exponent < 0 ? "E-" : "E+";
        int exponent = std::abs(decimal.exponent);
        if (exponent < 10) {
            text += '0';
        }
        text += std::to_string(exponent);
        return text;
    }
    if (decimal.exponent < 0) {
        text += "0.";
        text.append(static_cast<size_t>(-decimal.exponent - 1), '0');
        text += digits;
        return text;
    }
    const int whole = decimal.exponent + 1;
    if (count <= whole) {
        text += digits;
        text.append(static_cast<size_t>(whole - count), '0');
        return text;
    }
    text.append(digits, 0, static_cast<size_t>(whole));
    text += '.';
    text.append(digits, static_cast<size_t>(whole));
    return text;
}

}  // namespace pushfold
