/*
 * Builds the list of playing-card images: 52 faces in each of two suit colourings plus one back,
 * 105 pieces in all. CardPieces paints nothing itself; it pairs a path and size with a callable
 * that runs later on the canvas it is given. A face goes through DrawFace, which lays the blank
 * card, gets the ink from SuitColor and then places the text. Text positions and sizes are fixed
 * pixels for a 200 by 280 canvas, so they do not follow a change to the size constants.
 */
#include <array>
#include <string>

#include "Pieces.h"

namespace pushfold::artgen {

namespace {

constexpr int kCardWidth = 200;
constexpr int kCardHeight = 280;
constexpr float kCardRadius = 14;

enum class SuitColors { Two, Four };

struct SuitInfo {
    char letter;
    const char* glyph;
};
constexpr std::array<SuitInfo, 4> kSuits{
    {{'s', "\u2660"}, {'h', "\u2665"}, {'d', "\u2666"}, {'c', "\u2663"}}};
constexpr std::array<const char*, 13> kRankLetters{"A", "2", "3", "4", "5", "6", "7",
                                                   "8", "9", "T", "J", "Q", "K"};

// Only diamonds and clubs depend on the scheme. Spades take the default, as would an unknown
// letter.
Color SuitColor(char suit, SuitColors colors) {
    switch (suit) {
        case 'h':
            return palette::red;
        case 'd':
            return colors == SuitColors::Four ? palette::blue : palette::red;
        case 'c':
            return colors == SuitColors::Four ? palette::green : palette::ink;
        default:
            return palette::ink;
    }
}

void DrawCardBody(Canvas& c) {
    Rect card{0, 0, kCardWidth, kCardHeight};
    c.FillRoundedRect(card, kCardRadius, palette::cardEdge);
    // The radius shrinks with the inset, 14 to 12, so both corners share a centre and the edge
    // stays 2 pixels wide around the bend.
    c.FillRoundedRect(card.Inset(2), kCardRadius - 2, palette::cardFace);
}

// Big index top-left, its suit under it, one large pip lower right: the
// layout that stays readable when two cards sit side by side on a phone.
void DrawFace(Canvas& c, const std::string& rankLetter, const SuitInfo& suit, SuitColors colors) {
    DrawCardBody(c);
    Color color = SuitColor(suit.letter, colors);
    std::string shown = rankLetter == "T" ? "10" : rankLetter;
    const float indexX = 40;
    // "10" is two glyphs; a narrower size keeps it inside the index column.
    int rankSize = shown.size() > 1 ? 66 : 82;
    c.DrawText(shown, FontWeight::Bold, rankSize, color, indexX, 48);
    c.DrawText(suit.glyph, FontWeight::Regular, 56, color, indexX, 112);
    c.DrawText(suit.glyph, FontWeight::Regular, 140, color, 122, 190);
}

void DrawBack(Canvas& c) {
    Rect card{0, 0, kCardWidth, kCardHeight};
    c.FillRoundedRect(card, kCardRadius, palette::cardEdge);
    c.FillRoundedRect(card.Inset(2), kCardRadius - 2, palette::cardFace);
    Rect field = card.Inset(10);
    c.FillRoundedRect(field, 8, palette::backField);
    // Diamond lattice, kept clear of the rounded corners by an inner clip.
    Rect lattice = field.Inset(8);
    c.SetClip(lattice);
    const float step = 20;
    // Centres run one step past the lattice so that cut diamonds fill the far borders: the clip
    // ends at x = 182, and the column at 178 is sliced there. Tips reach 8 pixels from centres 20
    // apart, leaving 4 between neighbours.
    for (float y = lattice.y; y < lattice.y + lattice.h + step; y += step) {
        for (float x = lattice.x; x < lattice.x + lattice.w + step; x += step) {
            const Point diamond[4] = {{x, y - 8}, {x + 8, y}, {x, y + 8}, {x - 8, y}};
            c.FillPolygon(diamond, palette::backLine);
        }
    }
    c.ClearClip();
    c.StrokeRoundedRect(lattice, 4, 2.5f, palette::gold);
    float cx = card.CenterX(), cy = card.CenterY();
    // Covers the lattice behind the emblem, so it has to follow the diamonds and precede the ring
    // and spade.
    c.FillCircle(cx, cy, 44, palette::backField);
    c.StrokeCircle(cx, cy, 44, 4, palette::gold);
    c.DrawText("\u2660", FontWeight::Regular, 60, palette::gold, cx, cy);
}

}  // namespace

std::vector<Piece> CardPieces() {
    std::vector<Piece> pieces;
    for (SuitColors colors : {SuitColors::Two, SuitColors::Four}) {
        std::string folder = colors == SuitColors::Four ? "CardImage/4Color/" : "CardImage/";
        for (const char* rank : kRankLetters) {
            for (const SuitInfo& suit : kSuits) {
                // The path keeps the one-letter rank: the ten of spades is CardImage/Ts although
                // its face shows 10.
                std::string name = std::string(rank) + suit.letter;
                pieces.push_back({folder + name, kCardWidth, kCardHeight,
                                  [rank = std::string(rank), suit, colors](Canvas& c) {
                                      DrawFace(c, rank, suit, colors);
                                  }});
            }
        }
    }
    pieces.push_back({"CardImage/Ura", kCardWidth, kCardHeight, DrawBack});
    return pieces;
}

}  // namespace pushfold::artgen
