// Hit-testing one pointer event among 300 boxes (a grid of buttons under a
// few layers, some scaled, some behind a popup). Target: at most 10 us.
#include <benchmark/benchmark.h>

#include <string>

#include "backends/headless/HeadlessBackend.h"
#include "engine/BoxShape.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"

namespace pushfold {
namespace {

// Lays out a scaled grid of sprite-backed boxes and a popup row at another depth, then times
// single hit tests against that scene. The engine steps no frame here, so each query works on the
// tree as built. The timing loop cycles through four fixed points, which makes the result an
// average over them.
void BuildBoxes(Engine& engine) {
    Node& root = engine.GetScene().Root();
    Node* layout = root.CreateChild("Layout");
    layout->SetLocalScale({0.9f, 0.9f, 1});
    for (int row = 0; row < 15; ++row) {
        Node* r = layout->CreateChild("Row" + std::to_string(row));
        r->SetLocalPosition({0, static_cast<float>(row * 40 - 300), 0});
        // 15 rows of 19 cells give 285 boxes, and the popup's 15 bring the total to 300.
        for (int col = 0; col < 19; ++col) {
            Node* cell = r->CreateChild("Cell" + std::to_string(col));
            cell->SetLocalPosition({static_cast<float>(col * 60 - 570), 0, 0});
            cell->AddComponent<Sprite>("Vek/WhiteRect")->SetSize({56, 36});
            cell->AddComponent<BoxShape>();  // follows the sprite
        }
    }
    Node* popup = root.CreateChild("Popup");
    popup->SetLocalPosition({0, 0, -1000});
    for (int i = 0; i < 15; ++i) {
        Node* b = popup->CreateChild("Button" + std::to_string(i));
        b->SetLocalPosition({static_cast<float>(i * 70 - 500), 250, 0});
        // These nodes carry no sprite to follow, so the box gets its size here.
        b->AddComponent<BoxShape>(Vector2{60, 40});
    }
}

void BM_HitTest(benchmark::State& state) {
    Engine engine(HeadlessBackend::Make());
    BuildBoxes(engine);
    const Vector2 points[] = {{640, 360}, {100, 100}, {1200, 650}, {5, 5}};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PointerInput::HitTest(engine.GetScene(), points[i++ % 4]));
    }
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pushfold
