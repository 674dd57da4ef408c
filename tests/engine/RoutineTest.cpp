/*
 * Checks how coroutines started by a component run inside a scene: the first step happens in
 * StartRoutine, and later ones when AdvanceFrame moves the clock to what the coroutine awaits. The
 * coroutines append to a string log or record a frame number; the tests step the scene in fixed
 * slices and compare the outcome. Whatever a coroutine writes to must outlive the scene, because
 * frames torn down with it still run their destructors. The last two tests stand apart: one covers
 * values held across awaits, the other the clock alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/Log.h"

namespace pushfold {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class Host : public ComponentOf<Host> {
public:
    static constexpr std::string_view kTypeName = "Host";
    Routine held;  // copied empty by Clone
};

// Runs its destructor when the frame is torn down, like a cleanup guard.
struct Guard {
    std::vector<std::string>* log;
    ~Guard() { log->push_back("guard"); }
};

Coroutine Steps(std::vector<std::string>* log, std::string tag, int count) {
    // Declared before anything else in the body, so it is destroyed last: "guard" follows "end" on
    // a normal finish and appears alone when the frame is destroyed at an await.
    Guard guard{log};
    for (int i = 0; i < count; ++i) {
        log->push_back(tag + std::to_string(i));
        co_await NextFrame{};
    }
    log->push_back(tag + "end");
}

Coroutine WaitThenMark(double seconds, std::uint64_t* resumedAt, const Clock* clock) {
    co_await Seconds{seconds};
    *resumedAt = clock->FrameCount();
}

struct Fixture : ::testing::Test {
    // Members are destroyed in reverse order, so the log must stay above the scene: a routine
    // still suspended at teardown writes "guard" into it. The scene in turn must come before host,
    // whose initialiser uses it.
    std::vector<std::string> log;
    Scene scene;
    Host* host = scene.Root().CreateChild("Host")->AddComponent<Host>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.AdvanceFrame(kFrame);
        }
    }
};

using RoutineRun = Fixture;

TEST_F(RoutineRun, FirstStepIsEagerThenOneStepPerFrame) {
    // With a count of 2, a0 is written inside StartRoutine and a1 in frame 1. Frame 2 finds the
    // loop finished, so it writes the end mark and tears the frame down.
    host->StartRoutine(Steps(&log, "a", 2));
    EXPECT_EQ(log, (std::vector<std::string>{"a0"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "a1"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "a1", "aend", "guard"}));
    EXPECT_EQ(scene.GetScheduler().RunningCount(), 0u);
}

TEST_F(RoutineRun, SecondsResumeOnTheFirstFrameAtOrAfterTheEnd) {
    struct Case {
        double seconds;
        std::uint64_t frame;  // the frame that resumes, counted from the start
    };
    // At 60 frames a second, 0.5 s is exactly 30 frames, while 0.51 s is 30.6 and rounds up to 31.
    // Zero, negative and NaN waits all still cost one frame.
    const Case cases[] = {{0.0, 1},  {kFrame, 1}, {0.5, 30},        {0.51, 31},
                          {1.0, 60}, {-1.0, 1},   {std::nan(""), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        std::uint64_t resumedAt = 0;
        // The scene is shared by all cases and gains 70 frames in each, so the result is measured
        // from this count. The 70 frames also cover the longest wait, which is 60.
        const std::uint64_t start = scene.GetClock().FrameCount();
        host->StartRoutine(WaitThenMark(c.seconds, &resumedAt, &scene.GetClock()));
        EXPECT_EQ(resumedAt, 0u) << "never in the frame it began";
        Frames(70);
        EXPECT_EQ(resumedAt - start, c.frame);
    }
}

TEST_F(RoutineRun, TimeScaleStretchesWaits) {
    std::uint64_t resumedAt = 0;
    // At half scale a frame adds 1/120 s of scaled time, so 0.5 s takes 60 frames instead of 30.
    scene.GetClock().SetTimeScale(0.5);
    host->StartRoutine(WaitThenMark(0.5, &resumedAt, &scene.GetClock()));
    Frames(70);
    EXPECT_EQ(resumedAt, 60u);
}

TEST_F(RoutineRun, DueRoutinesResumeInStartOrder) {
    host->StartRoutine(Steps(&log, "a", 2));
    auto* other = scene.Root().CreateChild("Other")->AddComponent<Host>();
    other->StartRoutine(Steps(&log, "b", 2));
    // The first host starts both a and c, with b from another host between them. The expected
    // order a1, b1, c1 therefore proves one start order across owners, not a grouping by owner.
    host->StartRoutine(Steps(&log, "c", 2));
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c1"}));
}

TEST_F(RoutineRun, StopByHandleEndsSilentlyAndRunsCleanup) {
    Routine r = host->StartRoutine(Steps(&log, "a", 5));
    EXPECT_TRUE(r.IsRunning());
    r.Stop();
    EXPECT_FALSE(r.IsRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "guard"}));
    Frames(3);
    r.Stop();  // again: nothing
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineRun, OwnerDeactivatedOrDestroyedEndsItsRoutines) {
    struct Case {
        const char* name;
        std::function<void(Node&)> act;
    };
    const Case cases[] = {
        {"hidden", [](Node& n) { n.Hide(); }},
        {"parent hidden", [](Node& n) { n.GetParent()->Hide(); }},
        {"destroyed", [](Node& n) { n.Destroy(); }},
        {"component destroyed", [](Node& n) { n.GetComponent<Host>()->Destroy(); }},
    };
    // Each case builds its own parent and node, since the action may destroy them. The expected
    // log is the same for all: the eager first step, then the cleanup.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Node* parent = scene.Root().CreateChild("P");
        Node* node = parent->CreateChild("N");
        Host* h = node->AddComponent<Host>();
        Routine r = h->StartRoutine(Steps(&log, "a", 5));
        c.act(*node);
        EXPECT_FALSE(r.IsRunning());
        // Both Show calls come before any frame advances, because in the destroying cases the node
        // is already dead and its memory is kept just for the current frame.
        parent->Show();
        node->Show();
        Frames(3);
        EXPECT_EQ(log, (std::vector<std::string>{"a0", "guard"})) << "re-showing does not resume";
        parent->Destroy();
    }
}

Coroutine DestroyOwnNode(Node* node, std::vector<std::string>* log) {
    Guard guard{log};
    co_await NextFrame{};
    node->Destroy();
    log->push_back("after destroy");  // memory stays valid to the end of the frame
    co_await NextFrame{};
    log->push_back("never");
}

TEST_F(RoutineRun, RoutineThatDestroysItsOwnNode) {
    Node* node = scene.Root().CreateChild("Self");
    node->AddComponent<Host>()->StartRoutine(DestroyOwnNode(node, &log));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"after destroy", "guard"}));
}

Coroutine ThrowAfterAFrame(Node* root) {
    co_await NextFrame{};
    // Find throws for a path that does not resolve, so the exception leaves the coroutine body
    // during a frame, not inside StartRoutine.
    root->Find("UI/Missing/Button");
}

TEST_F(RoutineRun, ThrowingRoutineLogsOneErrorAndStopsOnlyItself) {
    host->StartRoutine(ThrowAfterAFrame(&scene.Root()));
    host->StartRoutine(Steps(&log, "b", 3));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"b0", "b1", "b2", "bend", "guard"}));
    const auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("UI/Missing/Button"), std::string::npos);
    EXPECT_NE(lines[0].text.find("Host"), std::string::npos);
}

TEST_F(RoutineRun, InactiveOwnerStartsNothing) {
    host->GetNode()->Hide();
    // The coroutine object is created before StartRoutine can refuse it. An empty log, without
    // even "guard", shows that calling Steps alone runs none of its body.
    Routine r = host->StartRoutine(Steps(&log, "a", 1));
    EXPECT_FALSE(r);
    EXPECT_TRUE(log.empty());
    const auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
}

Coroutine StartAnother(Host* host, std::vector<std::string>* log) {
    co_await NextFrame{};
    host->StartRoutine(Steps(log, "inner", 3));
}

TEST_F(RoutineRun, RoutineStartedDuringTheFrameWaitsForTheNext) {
    host->StartRoutine(StartAnother(host, &log));
    // The outer routine resumes in frame 1 and starts the inner one, whose first step runs at
    // once. Its second step must not follow in the same frame, even though it awaits just the next
    // one.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"inner0"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"inner0", "inner1"}));
}

Coroutine StopSelf(Routine* self, std::vector<std::string>* log) {
    co_await NextFrame{};
    self->Stop();
    log->push_back("rest of step");
    co_await NextFrame{};
    log->push_back("never");
}

TEST_F(RoutineRun, StoppingItselfEndsAtTheNextWait) {
    // Declared before the start because the coroutine takes its address. The body reads the handle
    // in frame 1, by which time the assignment below has filled it.
    Routine r;
    r = host->StartRoutine(StopSelf(&r, &log));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"rest of step"}));
}

TEST_F(RoutineRun, CopiedHandlesAreEmptySoClonesLeaveTheOriginalAlone) {
    // The returned handle is a temporary and is moved in, which keeps it live. Copying it,
    // directly or through Clone, gives an empty handle, so Stop on the clone's copy has nothing to
    // end.
    host->held = host->StartRoutine(Steps(&log, "a", 5));
    Routine copy = host->held;
    EXPECT_FALSE(copy);
    std::unique_ptr<Node> clone = host->GetNode()->Clone();
    Node* placed = scene.Root().AddChild(std::move(clone));
    placed->GetComponent<Host>()->held.Stop();
    placed->Destroy();
    EXPECT_TRUE(host->held.IsRunning());
}

// g++ 12.2 double-frees a co_await whose full expression holds a temporary
// with a non-trivial destructor, or a capturing coroutine lambda. The pattern
// we rely on instead: trivially destructible awaiters, non-trivial values
// passed as parameters or hoisted into named locals, member coroutines.
class Texter : public ComponentOf<Texter> {
public:
    static constexpr std::string_view kTypeName = "Texter";
    Coroutine Run(std::string prefix, std::function<void(const std::string&)> sink, int rounds) {
        for (int i = 0; i < rounds; ++i) {
            // The 40 dots push the string past the usual small-string buffer, so it owns heap
            // memory while the coroutine is suspended. A wrongly copied or doubly destroyed frame
            // would then corrupt the heap visibly.
            const std::string line = prefix + std::to_string(i) + std::string(40, '.');
            // The waits cycle through 0, 0.01 and 0.02 s, which take 1, 1 and 2 frames at 60 a
            // second.
            co_await Seconds{static_cast<float>(i % 3) * 0.01f};
            sink(line);
            co_await NextFrame{};
        }
        sink(prefix + "done");
    }
};

TEST(RoutineCodegen, ParametersAndLocalsSurviveAwaitsWithoutDoubleFree) {
    // Kept outside the block because the sinks hold a reference to it. The block ends the scene,
    // and with it the suspended routine, before the results are checked.
    std::vector<std::string> out;
    {
        Scene scene;
        auto* t = scene.Root().CreateChild("T")->AddComponent<Texter>();
        for (int k = 0; k < 4; ++k) {
            std::string prefix = "r";  // built by appends: "literal" + string trips a g++ 12 -O3 warning
            prefix += std::to_string(k);
            prefix += ':';
            t->StartRoutine(t->Run(
                prefix, [&out](const std::string& s) { out.push_back(s); }, 20));
        }
        // Twenty rounds need 26 frames for the timed waits and 20 for the NextFrame waits, 46 in
        // all, so 200 lets the four routines finish.
        for (int i = 0; i < 200; ++i) {
            scene.AdvanceFrame(kFrame);
        }
        // A routine still suspended when the scene ends frees its frame too.
        t->StartRoutine(t->Run(
            "late:", [&out](const std::string& s) { out.push_back(s); }, 5));
    }
    // Each of the four routines writes 20 lines and one "done". The late routine adds nothing,
    // since it is still at its first wait when the scene goes.
    ASSERT_EQ(out.size(), 4u * 21u);
    EXPECT_EQ(out.back(), "r3:done");
    EXPECT_EQ(out.front(), "r0:0" + std::string(40, '.'));
}

TEST(ClockAdvance, ScaledStepAndGuards) {
    struct Case {
        double scale;
        double step;
        double delta;
    };
    // A negative scale counts as zero and a negative step adds no time, so the clock does not run
    // backwards. The frame is counted even when no time passes.
    const Case cases[] = {{1, 0.02, 0.02}, {0.5, 0.02, 0.01}, {0, 0.02, 0}, {-3, 0.02, 0}, {1, -1, 0}};
    for (const auto& c : cases) {
        Clock clock;
        clock.SetTimeScale(c.scale);
        clock.Advance(c.step);
        EXPECT_DOUBLE_EQ(clock.DeltaTime(), c.delta);
        EXPECT_DOUBLE_EQ(clock.Time(), c.delta);
        EXPECT_EQ(clock.FrameCount(), 1u);
    }
}

}  // namespace
}  // namespace pushfold
