// Colours and the palette every generated piece draws from: change the look here.
#pragma once

#include <cstdint>

namespace pushfold::artgen {

struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
    // Linear mix towards `other`; t = 0 keeps this colour.
    constexpr Color Mix(Color other, float t) const {
        auto lerp = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t + 0.5f); };
        return {lerp(r, other.r), lerp(g, other.g), lerp(b, other.b), lerp(a, other.a)};
    }
};

constexpr Color Hex(uint32_t rgb, uint8_t alpha = 255) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb),
            alpha};
}

namespace palette {
// Card faces.
constexpr Color cardFace = Hex(0xFFFFFF);
constexpr Color cardEdge = Hex(0xC9CED6);
constexpr Color ink = Hex(0x1B1F24);    // spades (and clubs in two colours)
constexpr Color red = Hex(0xD0312D);    // hearts (and diamonds in two colours)
constexpr Color blue = Hex(0x1F5FC4);   // four-colour diamonds
constexpr Color green = Hex(0x178A3A);  // four-colour clubs
// Card back.
constexpr Color backField = Hex(0x1E3A66);
constexpr Color backLine = Hex(0x2E5590);
// Table and chrome.
constexpr Color felt = Hex(0x1E7A4C);
constexpr Color feltDeep = Hex(0x12573A);
constexpr Color rail = Hex(0x2B1F18);
constexpr Color railLight = Hex(0x4A3527);
constexpr Color gold = Hex(0xE2B545);
constexpr Color goldDeep = Hex(0xA77D1E);
constexpr Color panel = Hex(0x1D2330);
constexpr Color panelLight = Hex(0x2B3345);
constexpr Color panelEdge = Hex(0x465066);
constexpr Color white = Hex(0xFFFFFF);
constexpr Color mist = Hex(0xDDE2EA);  // lower shade of tintable white pieces
constexpr Color grey = Hex(0x8A93A3);
constexpr Color shadow = Hex(0x000000, 90);
// Trophy metals, levels 1 to 4; level 0 is an empty outline.
constexpr Color bronze = Hex(0xC27B3E);
constexpr Color silver = Hex(0xBFC7D2);
constexpr Color goldMetal = Hex(0xF0C03C);
constexpr Color platinum = Hex(0x7FD8EC);
// Verdict marks.
constexpr Color right = Hex(0xE53935);  // a red circle means correct
constexpr Color wrong = Hex(0x1E66D0);  // a blue cross means wrong
}  // namespace palette

}  // namespace pushfold::artgen
