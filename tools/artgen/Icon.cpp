/*
 * Produces the program icon at eight sizes from 16 to 512 pixels. IconPieces pairs each size with
 * the same DrawIcon, which takes its scale from the canvas width alone, so the canvas must be
 * square and a new size needs only an entry in kSizes.
 */
#include <algorithm>
#include <array>
#include <string>

#include "Pieces.h"

namespace pushfold::artgen {

namespace {

// Drawn on a 256-unit square and scaled, so every size is the same picture:
// an ace over a king on the felt, in a gold rim.
void DrawIcon(Canvas& c) {
    const float s = static_cast<float>(c.width()) / 256;
    auto at = [s](float x, float y, float w, float h) { return Rect{x * s, y * s, w * s, h * s}; };
    // Rounds to the nearest whole font size, with a floor of 1 so that tiny icons never ask for
    // size 0. On a 16-pixel canvas s is 0.0625 and px(50) gives 3.
    auto px = [s](float size) { return std::max(1, static_cast<int>(size * s + 0.5f)); };
    c.FillRoundedRect(at(8, 8, 240, 240), 52 * s, palette::goldDeep);
    c.FillRoundedRect(at(14, 14, 228, 228), 46 * s, palette::felt, palette::feltDeep);
    const Rect back = at(44, 40, 104, 148);
    const Rect front = at(108, 68, 104, 148);
    // Each card lays its own shadow first, so the front card's shadow falls across the back card.
    for (const Rect& card : {back, front}) {
        c.FillRoundedRect({card.x + 4 * s, card.y + 6 * s, card.w, card.h}, 12 * s, palette::shadow);
        c.FillRoundedRect(card, 12 * s, palette::cardEdge);
        // At 16 pixels 3 * s is below 0.2; the floor of 1 keeps the card edge visible.
        c.FillRoundedRect(card.Inset(std::max(1.0f, 3 * s)), 10 * s, palette::cardFace);
    }
    c.DrawText("K", FontWeight::Bold, px(50), palette::red, back.x + 30 * s, back.y + 36 * s);
    c.DrawText("\u2665", FontWeight::Regular, px(40), palette::red, back.x + 30 * s, back.y + 82 * s);
    c.DrawText("A", FontWeight::Bold, px(56), palette::ink, front.x + 32 * s, front.y + 38 * s);
    c.DrawText("\u2660", FontWeight::Regular, px(84), palette::ink, front.CenterX() + 12 * s,
               front.y + 104 * s);
}

}  // namespace

std::vector<Piece> IconPieces() {
    static constexpr std::array<int, 8> kSizes{16, 24, 32, 48, 64, 128, 256, 512};
    std::vector<Piece> pieces;
    for (int size : kSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        pieces.push_back({"hicolor/" + folder + "/apps/pushfold", size, size, DrawIcon});
    }
    return pieces;
}

}  // namespace pushfold::artgen
