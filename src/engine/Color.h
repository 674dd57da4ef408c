#pragma once

#include <optional>
#include <string_view>

namespace pushfold {

// Linear RGBA, each channel 0..1; tints multiply the image.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// "#rrggbb" / "#rrggbbaa" (case-insensitive) to a colour; anything else: none.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace pushfold
