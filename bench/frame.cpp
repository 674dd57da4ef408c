// One frame of a busy scene: 1,000 nodes (sprites, labels, boxes), 100
// routines waiting on a timer and 50 animation routines that move a node
// every frame, on the headless backend. Target: at most 0.1 ms a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "backends/headless/HeadlessBackend.h"
#include "engine/BoxShape.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"

namespace pushfold {
namespace {

// Builds a fixed tree of labels, sprites and boxes, starts coroutines on one extra host node, then
// times whole engine steps. The waiting coroutines stay parked on a long timer, while the animated
// ones wake each frame and shift a group node, so the items below it move too. Scene building and
// one first step happen before the timed loop, and the counters are read after it.
class Mover : public ComponentOf<Mover> {
public:
    static constexpr std::string_view kTypeName = "Mover";

    static Coroutine Wait() {
        // Neither coroutine returns, so the number of running routines holds steady however many
        // frames the benchmark takes.
        for (;;) {
            co_await Seconds{1000};
        }
    }
    // The raw pointers are kept across every suspension, so the node and the clock must outlive
    // the routine.
    static Coroutine Animate(Node* node, const Clock* clock) {
        for (;;) {
            const float t = static_cast<float>(clock->Time());
            node->SetLocalPosition({t * 10.0f, 0, 0});
            co_await NextFrame{};
        }
    }
};

void BuildScene(Engine& engine) {
    Node& root = engine.GetScene().Root();
    int made = 0;
    for (int layout = 0; layout < 10; ++layout) {
        Node* l = root.CreateChild("Layout" + std::to_string(layout));
        ++made;
        for (int group = 0; group < 9; ++group) {
            Node* g = l->CreateChild("Group" + std::to_string(group));
            ++made;
            // Each layout adds 1 + 9 + 90 = 100 nodes, so ten reach exactly 1000 and the cap cuts
            // nothing off; it matters only if the loop counts grow.
            for (int i = 0; i < 10 && made < 1000; ++i, ++made) {
                Node* n = g->CreateChild("Item" + std::to_string(i));
                n->SetLocalPosition({static_cast<float>(i * 20), static_cast<float>(group * 20), 0});
                if (i % 3 == 0) {
                    n->AddComponent<TextLabel>("<b>Item</b> <color=#ff0000>" + std::to_string(i) +
                                               "</color>");
                } else {
                    n->AddComponent<Sprite>("CardImage/As")->SetSize({60, 84});
                }
                if (i % 4 == 0) {
                    n->AddComponent<BoxShape>(Vector2{60, 84});
                }
            }
        }
    }
    Node* host = root.CreateChild("Host");
    auto* mover = host->AddComponent<Mover>();
    for (int i = 0; i < 100; ++i) {
        mover->StartRoutine(Mover::Wait());
    }
    for (int i = 0; i < 50; ++i) {
        // Since 10 and 9 share no factor, the 50 pairs are all different: i = 9 gives Layout9 with
        // child 0, i = 10 gives Layout0 with child 1.
        Node* target = root.Find("Layout" + std::to_string(i % 10)).GetChild(static_cast<std::size_t>(i % 9));
        mover->StartRoutine(Mover::Animate(target, &engine.GetClock()));
    }
}

void BM_Frame(benchmark::State& state) {
    Engine engine(HeadlessBackend::Make());
    BuildScene(engine);
    engine.StepFrame();
    for (auto _ : state) {
        engine.StepFrame();
    }
    state.counters["draw_items"] = static_cast<double>(engine.LastDrawList().size());
    state.counters["routines"] = static_cast<double>(engine.GetScene().GetScheduler().RunningCount());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pushfold
