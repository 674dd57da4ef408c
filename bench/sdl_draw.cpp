// Drawing cost of the SDL backend's shared drawing code, through the software
// renderer offscreen (the same path as a window without a GPU, and `shot`):
// a steady game screen, and the same screen with one label changing a frame,
// last or just above the background.
#include <benchmark/benchmark.h>

#include <string>

#include "backends/sdl/OffscreenRenderer.h"
#include "engine/Affine.h"
#include "engine/TextLayout.h"

namespace pushfold {
namespace {

DrawItem Sprite(const char* image, float x, float y, Vector2 size) {
    DrawItem item;
    item.world = Affine::FromTRS({x, y, 0}, {}, Vector3::One());
    item.image = image;
    item.size = size;
    return item;
}

DrawItem Label(const std::string& text, float x, float y, float fontSize) {
    DrawItem item;
    item.kind = DrawKind::Text;
    item.world = Affine::FromTRS({x, y, 0}, {}, Vector3::One());
    item.text = std::make_shared<TextLayout>(TextLayout::Parse(text));
    item.fontSize = fontSize;
    item.anchor = TextAnchor::MiddleCenter;
    item.alignment = TextAlignment::Center;
    return item;
}

// Background, table, nine seats with two cards and two labels each, two
// answer buttons, and the 13 x 13 chart with a number in every cell:
// about 450 items, as the single-hand game with its chart open.
DrawList GameScreen() {
    DrawList list{Sprite("UI/Background", 0, 0, {1280, 720}), Sprite("UI/Table", 0, 40, {1120, 560})};
    for (int seat = 0; seat < 9; ++seat) {
        const float x = -480.0f + 120.0f * static_cast<float>(seat), y = seat % 2 == 0 ? -200.0f : 220.0f;
        list.push_back(Sprite("UI/Seat", x, y, {110, 60}));
        list.push_back(Sprite("CardImage/Ah", x - 20, y + 50, {50, 70}));
        list.push_back(Sprite("CardImage/Ura", x + 20, y + 50, {50, 70}));
        list.push_back(Label(seat == 0 ? "HERO" : "CPU_" + std::to_string(seat), x, y + 10, 180));
        list.push_back(Label("<color=#ffd24a>" + std::to_string(10 + seat) + " BB</color>", x, y - 14, 180));
    }
    list.push_back(Sprite("UI/Button", 300, -300, {320, 96}));
    list.push_back(Label("<b>ALL IN</b>", 300, -300, 420));
    list.push_back(Sprite("UI/Button", -300, -300, {320, 96}));
    list.push_back(Label("<b>FOLD</b>", -300, -300, 420));
    for (int row = 0; row < 13; ++row) {
        for (int column = 0; column < 13; ++column) {
            const float x = -300.0f + 46.0f * static_cast<float>(column),
                        y = 280.0f - 46.0f * static_cast<float>(row);
            list.push_back(Sprite("UI/Cell", x, y, {44, 44}));
            list.push_back(Label("<b>" + std::to_string((row * 13 + column) % 30) + "</b>", x, y, 160));
        }
    }
    return list;
}

void BM_SteadyGameScreen(benchmark::State& state) {
    OffscreenRenderer offscreen(1280, 720);
    const DrawList list = GameScreen();
    offscreen.Draw(list);  // loads images, renders every text once
    const std::size_t rendered = offscreen.Drawer()->TextRenderCount();
    for (auto _ : state) {
        offscreen.Draw(list);
    }
    state.counters["items"] = static_cast<double>(list.size());
    state.counters["text_renders_after_warmup"] =
        static_cast<double>(offscreen.Drawer()->TextRenderCount() - rendered);
}
BENCHMARK(BM_SteadyGameScreen)->Unit(benchmark::kMillisecond);

void BM_GameScreenWithACounter(benchmark::State& state) {
    OffscreenRenderer offscreen(1280, 720);
    DrawList list = GameScreen();
    list.push_back(Label("0", -580, 320, 360));
    offscreen.Draw(list);
    int frame = 0;
    for (auto _ : state) {
        list.back().text = std::make_shared<TextLayout>(TextLayout::Parse(std::to_string(++frame)));
        offscreen.Draw(list);
    }
}
BENCHMARK(BM_GameScreenWithACounter)->Unit(benchmark::kMillisecond);

// The counter just above the background: all but the background is drawn
// again each frame, the most a change near the front costs.
void BM_GameScreenWithACounterInFront(benchmark::State& state) {
    OffscreenRenderer offscreen(1280, 720);
    DrawList list = GameScreen();
    list.insert(list.begin() + 1, Label("0", -580, 320, 360));
    offscreen.Draw(list);
    int frame = 0;
    for (auto _ : state) {
        list[1].text = std::make_shared<TextLayout>(TextLayout::Parse(std::to_string(++frame)));
        offscreen.Draw(list);
    }
}
BENCHMARK(BM_GameScreenWithACounterInFront)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pushfold
