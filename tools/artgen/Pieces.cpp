#include "Pieces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pushfold::artgen {

namespace {

Rect Whole(const Canvas& c) {
    return {0, 0, static_cast<float>(c.width()), static_cast<float>(c.height())};
}

// Pieces the templates tint (buttons, cells, pills) are drawn white with a
// slightly darker lower half, so any tint keeps some depth.
void TintableButton(Canvas& c, float radius) {
    Rect r = Whole(c);
    c.FillRoundedRect(r, radius, Hex(0xBFC6D1));
    Rect face{r.x, r.y, r.w, r.h - 5};
    c.FillRoundedRect(face, radius, palette::white, palette::mist);
}

void DarkPanel(Canvas& c, float radius, Color edge, float edgeWidth) {
    Rect r = Whole(c);
    c.FillRoundedRect(r, radius, edge);
    c.FillRoundedRect(r.Inset(edgeWidth), radius - edgeWidth, palette::panelLight, palette::panel);
}

std::vector<Point> Star(float cx, float cy, float outer, float inner) {
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        float a = -std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> * static_cast<float>(i) / 5;
        float radius = i % 2 == 0 ? outer : inner;
        points.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    return points;
}

void Trophy(Canvas& c, int level) {
    static const Color metals[5] = {Hex(0x454D5C), palette::bronze, palette::silver, palette::goldMetal,
                                    palette::platinum};
    Color metal = metals[level];
    Color light = metal.Mix(palette::white, 0.45f);
    Color dark = metal.Mix(Hex(0x000000), 0.35f);
    // Handles first, so the bowl covers their inner halves.
    c.StrokeCircle(32, 40, 16, 7, dark);
    c.StrokeCircle(96, 40, 16, 7, dark);
    std::vector<Point> bowl{{28, 18}, {100, 18}};
    for (int i = 0; i <= 32; ++i) {
        float a = std::numbers::pi_v<float> * static_cast<float>(i) / 32;
        bowl.push_back({64 + 36 * std::cos(a), 18 + 52 * std::sin(a)});
    }
    c.FillPolygon(bowl, light, dark);
    const Point stem[4] = {{57, 66}, {71, 66}, {74, 94}, {54, 94}};
    c.FillPolygon(stem, metal, dark);
    c.FillRoundedRect({40, 92, 48, 12}, 4, metal, dark);
    c.FillRoundedRect({32, 102, 64, 14}, 4, dark, metal.Mix(Hex(0x000000), 0.55f));
    if (level > 0) {
        c.FillEllipse({40, 24, 10, 30}, palette::white.WithAlpha(110));
        c.FillPolygon(Star(64, 42, 15, 6.5f), palette::white.WithAlpha(level == 4 ? 255 : 170));
    }
}

void ActionIcon(Canvas& c, const char* text, Color color, int textSize) {
    Rect r = Whole(c);
    c.FillRoundedRect(r, r.h / 2, color.Mix(Hex(0x000000), 0.3f));
    c.FillRoundedRect({r.x, r.y, r.w, r.h - 4}, r.h / 2, color.Mix(palette::white, 0.15f), color);
    c.DrawText(text, FontWeight::Bold, textSize, palette::white, r.CenterX(), r.CenterY() - 2);
}

void Chevron(Canvas& c, float direction) {
    float cx = 32, cy = 32;
    Point tip{cx + 12 * direction, cy};
    c.FillLine({cx - 10 * direction, cy - 20}, tip, 10, palette::white);
    c.FillLine({cx - 10 * direction, cy + 20}, tip, 10, palette::white);
}

// Concentric translucent ellipses: a glow without a visible edge.
void SoftEllipse(Canvas& c, Rect bounds, Color color, int steps) {
    for (int i = 0; i < steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        c.FillEllipse(bounds.Inset(t * std::min(bounds.w, bounds.h) * 0.45f), color);
    }
}

void Table(Canvas& c) {
    Rect r = Whole(c);
    Rect body{r.x + 8, r.y + 8, r.w - 16, r.h - 16};
    c.FillRoundedRect({r.x, r.y + 10, r.w, r.h - 10}, (r.h - 10) / 2, palette::shadow);
    c.FillRoundedRect(body, body.h / 2, palette::railLight, palette::rail);
    Rect lip = body.Inset(30);
    c.FillRoundedRect(lip, lip.h / 2, palette::goldDeep);
    Rect felt = lip.Inset(4);
    c.FillRoundedRect(felt, felt.h / 2, palette::felt, palette::feltDeep);
    // A soft lighter centre and the betting line.
    SoftEllipse(c, felt.Inset(40), palette::felt.Mix(palette::white, 0.2f).WithAlpha(10), 10);
    Rect line = felt.Inset(46);
    c.StrokeRoundedRect(line, line.h / 2, 3, palette::felt.Mix(palette::white, 0.25f).WithAlpha(150));
}

void SeatLight(Canvas& c) {
    Rect r = Whole(c);
    for (int i = 0; i < 10; ++i) {
        float d = static_cast<float>(i);
        c.StrokeRoundedRect(r.Inset(d), 28 - d, 1.2f,
                            palette::gold.WithAlpha(static_cast<uint8_t>(12 + 18 * i)));
    }
    c.StrokeRoundedRect(r.Inset(10), 18, 4, palette::gold);
}

void Chip(Canvas& c) {
    const float cx = 28, cy = 28;
    c.FillCircle(cx, cy, 27, palette::red.Mix(Hex(0x000000), 0.2f));
    // Six white edge inserts, each a short ring sector.
    for (int i = 0; i < 6; ++i) {
        float mid = std::numbers::pi_v<float> * static_cast<float>(i) / 3;
        std::vector<Point> sector;
        for (int k = 0; k <= 6; ++k) {
            float a = mid - 0.2f + 0.4f * static_cast<float>(k) / 6;
            sector.push_back({cx + 26 * std::cos(a), cy + 26 * std::sin(a)});
        }
        for (int k = 6; k >= 0; --k) {
            float a = mid - 0.2f + 0.4f * static_cast<float>(k) / 6;
            sector.push_back({cx + 19 * std::cos(a), cy + 19 * std::sin(a)});
        }
        c.FillPolygon(sector, palette::white);
    }
    c.FillEllipse({cx - 16, cy - 16, 32, 32}, palette::red.Mix(palette::white, 0.1f), palette::red);
    c.StrokeCircle(cx, cy, 16, 1.5f, palette::white.WithAlpha(200));
}

void Background(Canvas& c) {
    Rect r = Whole(c);
    c.FillRoundedRect(r, 0, Hex(0x1B2436), Hex(0x0C1018));
    SoftEllipse(c, {r.w * 0.05f, -r.h * 0.1f, r.w * 0.9f, r.h * 0.9f}, Hex(0x2A3752, 14), 8);
}

// The app's icon (home screens, the web manifest): a felt square edged in
// gold with a bold "A" and the words of the choice, square at any size.
void IconWords(Canvas& c, float u) {
    Rect r = Whole(c);
    c.DrawText("A", FontWeight::Bold, static_cast<int>(250 * u), palette::white, r.CenterX(),
               r.CenterY() - 30 * u);
    c.DrawText("PUSH / FOLD", FontWeight::Bold, static_cast<int>(58 * u), palette::gold, r.CenterX(),
               r.CenterY() + 150 * u);
}

void AppIcon(Canvas& c) {
    Rect r = Whole(c);
    const float u = r.w / 512;
    c.FillRoundedRect(r, 0, palette::felt, palette::feltDeep);
    c.StrokeRoundedRect(r.Inset(28 * u), 72 * u, 14 * u, palette::gold);
    IconWords(c, u);
}

// The same for launchers that cut icons to a shape of their own: felt to the
// edges and the words inside the central circle every mask keeps (80 % of
// the width across), so a circle cuts no letter.
void MaskableAppIcon(Canvas& c) {
    Rect r = Whole(c);
    c.FillRoundedRect(r, 0, palette::felt, palette::feltDeep);
    IconWords(c, r.w / 512 * 0.7f);
}

}  // namespace

std::vector<Piece> UiPieces() {
    std::vector<Piece> p;
    // Plain white, tinted by whoever uses it (fade, bars, chart cells).
    p.push_back(
        {"Vek/WhiteRect", 100, 100, [](Canvas& c) { c.FillRoundedRect(Whole(c), 0, palette::white); }});
    p.push_back({"UI/Background", 1280, 720, Background});
    p.push_back({"AppIcon/Icon512", 512, 512, AppIcon});
    p.push_back({"AppIcon/Icon192", 192, 192, AppIcon});
    p.push_back({"AppIcon/IconMaskable512", 512, 512, MaskableAppIcon});
    p.push_back({"UI/Table", 1120, 560, Table});
    p.push_back({"UI/Button", 320, 96, [](Canvas& c) { TintableButton(c, 24); }});
    p.push_back({"UI/ButtonSmall", 160, 80, [](Canvas& c) { TintableButton(c, 20); }});
    p.push_back({"UI/ButtonRound", 112, 112, [](Canvas& c) { TintableButton(c, 56); }});
    p.push_back({"UI/Panel", 640, 400, [](Canvas& c) { DarkPanel(c, 24, palette::panelEdge, 3); }});
    p.push_back({"UI/Popup", 800, 520, [](Canvas& c) { DarkPanel(c, 28, palette::gold, 4); }});
    p.push_back({"UI/Row", 1000, 96, [](Canvas& c) { DarkPanel(c, 16, palette::panelEdge, 2); }});
    p.push_back({"UI/Field", 400, 88, [](Canvas& c) {
                     c.FillRoundedRect(Whole(c), 14, palette::grey);
                     c.FillRoundedRect(Whole(c).Inset(3), 11, Hex(0xF4F6F9), palette::white);
                 }});
    p.push_back({"UI/Seat", 220, 120, [](Canvas& c) { DarkPanel(c, 18, palette::gold, 3); }});
    p.push_back({"UI/SeatLight", 240, 140, SeatLight});
    p.push_back({"UI/Pill", 140, 48, [](Canvas& c) { TintableButton(c, 24); }});
    p.push_back({"UI/DealerButton", 72, 72, [](Canvas& c) {
                     c.FillCircle(36, 38, 34, palette::shadow);
                     c.FillCircle(36, 36, 34, palette::grey);
                     c.FillEllipse({5, 5, 62, 62}, palette::white, palette::mist);
                     c.DrawText("D", FontWeight::Bold, 38, palette::ink, 36, 36);
                 }});
    p.push_back({"UI/Chip", 56, 56, Chip});
    for (int level = 0; level <= 4; ++level) {
        p.push_back(
            {"UI/Trophy" + std::to_string(level), 128, 128, [level](Canvas& c) { Trophy(c, level); }});
    }
    p.push_back(
        {"UI/MarkRight", 160, 160, [](Canvas& c) { c.StrokeCircle(80, 80, 70, 20, palette::right); }});
    p.push_back({"UI/MarkWrong", 160, 160, [](Canvas& c) {
                     c.FillLine({26, 26}, {134, 134}, 22, palette::wrong);
                     c.FillLine({134, 26}, {26, 134}, 22, palette::wrong);
                 }});
    p.push_back({"UI/Tab", 240, 72, [](Canvas& c) {
                     c.SetClip({0, 0, 240, 72});
                     c.FillRoundedRect({0, 0, 240, 96}, 18, palette::panelEdge);
                     c.FillRoundedRect({3, 3, 234, 96}, 15, palette::panelLight, palette::panel);
                     c.ClearClip();
                 }});
    p.push_back({"UI/TabSelected", 240, 72, [](Canvas& c) {
                     c.SetClip({0, 0, 240, 72});
                     c.FillRoundedRect({0, 0, 240, 96}, 18, palette::gold.Mix(palette::white, 0.2f),
                                       palette::goldDeep);
                     c.ClearClip();
                 }});
    p.push_back(
        {"UI/Cell", 64, 64, [](Canvas& c) { c.FillRoundedRect(Whole(c).Inset(1), 6, palette::white); }});
    p.push_back(
        {"UI/CellSelected", 64, 64, [](Canvas& c) { c.StrokeRoundedRect(Whole(c), 8, 5, palette::right); }});
    p.push_back({"UI/Circle", 128, 128, [](Canvas& c) { c.FillCircle(64, 64, 64, palette::white); }});
    p.push_back({"UI/Star", 96, 96, [](Canvas& c) {
                     c.FillPolygon(Star(48, 51, 46, 19), palette::gold.Mix(palette::white, 0.25f),
                                   palette::goldDeep);
                 }});
    p.push_back(
        {"UI/StarEmpty", 96, 96, [](Canvas& c) { c.FillPolygon(Star(48, 51, 46, 19), palette::panelEdge); }});
    p.push_back({"UI/ArrowLeft", 64, 64, [](Canvas& c) { Chevron(c, -1); }});
    p.push_back({"UI/ArrowRight", 64, 64, [](Canvas& c) { Chevron(c, 1); }});
    struct Icon {
        const char* name;
        const char* text;
        Color color;
        int textSize = 30;
    };
    // The fold bubble the table shows in Japanese has its word in Japanese.
    for (const Icon& icon : {Icon{"Fold", "FOLD", palette::grey}, Icon{"Fold_ja", "フォールド", palette::grey, 24},
                             Icon{"AllIn", "ALL IN", palette::red}, Icon{"Bet", "BET", Hex(0xE08A1E)},
                             Icon{"Call", "CALL", palette::blue}, Icon{"Check", "CHECK", palette::green},
                             Icon{"Raise", "RAISE", Hex(0x8E44AD)}}) {
        p.push_back({std::string("UI/Icon_") + icon.name, 160, 56,
                     [icon](Canvas& c) { ActionIcon(c, icon.text, icon.color, icon.textSize); }});
    }
    return p;
}

}  // namespace pushfold::artgen
