/*
 * Drives a task component through a scene frame by frame and checks which callbacks run, in what
 * order and on which frame. The fixture builds the scene, a node and the component; the callbacks
 * it hands out append to two shared records, events and values, which the tests compare with
 * expected lists. A test adds its tasks, steps a counted number of 1/60 s frames and then
 * compares, so durations in seconds turn into frame numbers. Tasks under one tag form a queue, and
 * the tests on cancelling, node lifetime and position moves build on that.
 */
#include "framework/Vek_TaskHost.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/Log.h"

namespace pushfold {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Records every callback as "name@frame" so that order and timing read as one.
struct TaskHostFixture : ::testing::Test {
    // Declaration order matters: node is created from scene and host from node, and members are
    // initialised from top to bottom.
    Scene scene;
    Node* node = scene.Root().CreateChild("Host");
    Vek_TaskHost* host = node->AddComponent<Vek_TaskHost>();
    std::vector<std::string> events;
    std::vector<float> values;

    void SetUp() override {}
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.AdvanceFrame(kFrame);
        }
    }
    std::uint64_t Frame() const { return scene.GetClock().FrameCount(); }
    // The frame number is read when the callback runs, not when it is made, so the suffix shows
    // the moment of the call.
    Vek_TaskHost::Action Mark(std::string name) {
        return [this, name] { events.push_back(name + "@" + std::to_string(Frame())); };
    }
    // An event is added only when a name was given, so tests that look at values alone can still
    // expect events to stay empty.
    Vek_TaskHost::ValueAction Keep(std::string name = "") {
        return [this, name](float v) {
            values.push_back(v);
            if (!name.empty()) {
                events.push_back(name + "@" + std::to_string(Frame()));
            }
        };
    }
    // Animates from 0 to 1 without a value callback, for tests about order. The ready mark appears
    // only with a wait above zero.
    void AddMarkedAnimation(const std::string& tag, const std::string& id, float duration, float wait) {
        host->AddAnimationTask(tag, duration, wait, 0, 0, 1, Vek_Easing::Linear, Mark(id + ".ready"),
                               Mark(id + ".start"), {}, Mark(id + ".finish"));
    }
    using Events = std::vector<std::string>;
};

using TaskHostAnimation = TaskHostFixture;

TEST_F(TaskHostAnimation, WithoutWaitStartsAndDeliversTheFirstValueInsideTheAdd) {
    host->AddAnimationTask("A", 1, 0, 0, 0, 10, Vek_Easing::Linear, Mark("ready"), Mark("start"),
                           Keep("update"), Mark("finish"));
    EXPECT_EQ(events, (Events{"start@0", "update@0"}));
    EXPECT_EQ(values, (std::vector<float>{0.0f}));
}

// 0.5 s is 30 frames. The first value on frame 30 is still the start value 0, so the wait takes
// nothing from the animation's own duration.
TEST_F(TaskHostAnimation, InitialWaitCallsReadyAtOnceAndStartsOnTheFirstFrameAfterIt) {
    host->AddAnimationTask("A", 1, 0.5f, 0, 0, 10, Vek_Easing::Linear, Mark("ready"), Mark("start"),
                           Keep("update"), Mark("finish"));
    EXPECT_EQ(events, (Events{"ready@0"}));
    Frames(29);
    EXPECT_EQ(events, (Events{"ready@0"}));
    Frames(1);
    EXPECT_EQ(events, (Events{"ready@0", "start@30", "update@30"}));
    EXPECT_EQ(values, (std::vector<float>{0.0f}));
}

TEST_F(TaskHostAnimation, DeliversOneValuePerFrameAndEndsOnTheExactEndValueBeforeFinish) {
    host->AddAnimationTask("A", 1, 0, 0, 0, 10, Vek_Easing::Linear, {}, {}, Keep(), Mark("finish"));
    // The add delivers one value and 59 frames deliver 59 more, hence 60. Index 30 belongs to
    // frame 30, halfway through the second: 10 * 30 / 60 = 5.
    Frames(59);
    ASSERT_EQ(values.size(), 60u);
    EXPECT_NEAR(values[30], 5.0f, 1e-4f);
    EXPECT_TRUE(events.empty());
    Frames(1);
    ASSERT_EQ(values.size(), 61u);
    EXPECT_EQ(values.back(), 10.0f);
    EXPECT_EQ(events, (Events{"finish@60"}));
    EXPECT_TRUE(host->taskList.at("A").empty());
}

TEST_F(TaskHostAnimation, FinalValueIsTheCurvesValueAtTheFullDuration) {
    // QuinticJump ends where it began; an uneven frame step must not matter.
    host->AddAnimationTask("J", 0.37f, 0, 0, 2, 5, Vek_Easing::QuinticJump, {}, {}, Keep());
    // The duration falls between step 11 (0.341 s) and step 12 (0.372 s), so the last value must
    // be taken at 0.37 s and not at the overshot time.
    for (int i = 0; i < 20; ++i) {
        scene.AdvanceFrame(0.031);
    }
    EXPECT_EQ(values.back(), 2.0f);
}

TEST_F(TaskHostAnimation, ZeroOrNegativeDurationFinishesInsideTheCallThatStartedIt) {
    for (float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        events.clear();
        values.clear();
        host->AddAnimationTask("Z", duration, 0, 0, 3, 7, Vek_Easing::Linear, {}, Mark("start"), Keep(),
                               Mark("finish"));
        // The animation is already over, so this wait starts at frame 0 as well. It is still
        // running after the checks, which is why the tag is cancelled before the next duration is
        // tried.
        host->AddWaitTask("Z", 1, Mark("next.start"));
        EXPECT_EQ(events, (Events{"start@0", "finish@0", "next.start@0"}));
        // 0/0 is avoided: the final value is the curve's end.
        EXPECT_EQ(values, (std::vector<float>{7.0f}));
        host->TaskCancel("Z");
    }
}

TEST_F(TaskHostAnimation, ZeroDurationHeadStartsTheQueuedTaskInsideTheSameCall) {
    // This wait ends on frame 6. In that same frame the zero-length animation starts and finishes
    // and the third task starts, so the hand-over must carry on past a task that is done at once.
    host->AddWaitTask("Z", 0.1f, Mark("a.start"), Mark("a.finish"));
    host->AddAnimationTask("Z", 0, 0, 0, 0, 1, Vek_Easing::Linear, {}, Mark("b.start"), {}, Mark("b.finish"));
    host->AddWaitTask("Z", 0.5f, Mark("c.start"), Mark("c.finish"));
    Frames(6);
    EXPECT_EQ(events, (Events{"a.start@0", "a.finish@6", "b.start@6", "b.finish@6", "c.start@6"}));
    // The recorded handle is the wait that now runs, so a cancel stops it.
    host->TaskCancel("Z");
    Frames(60);
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(TaskHostAnimation, CycleSpacesUpdatesAndStillEndsOnTime) {
    // With 0.2 s between updates a value comes every 12 + 1 = 13 frames. At frame 52 only 8 frames
    // of the second remain, so the last gap is 8 + 1 = 9 frames and the end comes at 61.
    host->AddAnimationTask("C", 1, 0, 0.2f, 0, 1, Vek_Easing::Linear, {}, {}, Keep("u"), Mark("finish"));
    Frames(70);
    // One value, then nothing for 0.2 s plus one frame; the last wait is cut
    // short to end with the animation, and its extra frame still follows.
    EXPECT_EQ(events, (Events{"u@0", "u@13", "u@26", "u@39", "u@52", "u@61", "finish@61"}));
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_NEAR(host->TaskRunningAction_restTime, 8.0 / 60.0, 1e-4);
}

TEST_F(TaskHostAnimation, MissingCurveStandsStill) {
    host->AddAnimationTask("E", 0.1f, 0, 0, 4, 9, {}, {}, {}, Keep());
    Frames(10);
    for (float v : values) {
        EXPECT_EQ(v, 4.0f);
    }
}

using TaskHostWait = TaskHostFixture;

TEST_F(TaskHostWait, StartsAtOnceAndFinishesOnTheFirstFrameAtOrAfterItsEnd) {
    struct Case {
        float seconds;
        const char* finish;
    };
    // 0.51 s is 30.6 frames, so it ends on frame 31. A wait of zero ends on frame 1 and not inside
    // the add, unlike an animation of zero duration.
    const Case cases[] = {{0.0f, "finish@1"}, {0.5f, "finish@30"}, {0.51f, "finish@31"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        Scene fresh;
        auto* h = fresh.Root().CreateChild("H")->AddComponent<Vek_TaskHost>();
        Events seen;
        h->AddWaitTask(
            "W", c.seconds, [&] { seen.push_back("start"); },
            [&] { seen.push_back("finish@" + std::to_string(fresh.GetClock().FrameCount())); });
        EXPECT_EQ(seen, (Events{"start"}));
        for (int i = 0; i < 40; ++i) {
            fresh.AdvanceFrame(kFrame);
        }
        EXPECT_EQ(seen, (Events{"start", c.finish}));
    }
}

using TaskHostQueue = TaskHostFixture;

// The wait of b counts from its turn, not from the add: a ends at 30, b waits 15 frames, runs 30
// and ends at 75, and c ends 6 frames later at 81.
TEST_F(TaskHostQueue, TasksOfOneTagRunStrictlyInTurn) {
    AddMarkedAnimation("Q", "a", 0.5f, 0);
    AddMarkedAnimation("Q", "b", 0.5f, 0.25f);
    host->AddWaitTask("Q", 0.1f, Mark("c.start"), Mark("c.finish"));
    EXPECT_EQ(events, (Events{"a.start@0"}));
    Frames(90);
    EXPECT_EQ(events, (Events{"a.start@0", "a.finish@30", "b.ready@30", "b.start@45", "b.finish@75",
                              "c.start@75", "c.finish@81"}));
}

TEST_F(TaskHostQueue, TasksOfDifferentTagsRunSideBySide) {
    AddMarkedAnimation("X", "x", 0.5f, 0);
    AddMarkedAnimation("Y", "y", 0.25f, 0);
    Frames(30);
    EXPECT_EQ(events, (Events{"x.start@0", "y.start@0", "y.finish@15", "x.finish@30"}));
}

TEST_F(TaskHostQueue, TaskAddedByFinishUnderTheSameTagStartsOnceAfterTheRemoval) {
    // The finishing task stays in the list while its own callback runs, so the add finds the queue
    // occupied and only appends. The start of b comes from the hand-over on frame 6.
    host->AddWaitTask("R", 0.1f, {}, [this] {
        events.push_back("a.finish");
        host->AddWaitTask("R", 0.1f, Mark("b.start"), Mark("b.finish"));
        // Still queued behind the finishing task, so not started by the add.
        events.push_back("queued=" + std::to_string(host->taskList.at("R").size()));
    });
    Frames(20);
    EXPECT_EQ(events, (Events{"a.finish", "queued=2", "b.start@6", "b.finish@12"}));
}

TEST_F(TaskHostQueue, FinishThatCancelsAndRefillsItsTagStartsTheNewTaskOnce) {
    // The cancel empties the tag, so b starts inside the callback. What follows a finish must then
    // neither remove b as if it were the finished task nor start it again.
    host->AddWaitTask("R", 0.1f, {}, [this] {
        host->TaskCancel("R");
        host->AddWaitTask("R", 0.1f, Mark("b.start"), Mark("b.finish"));
    });
    Frames(20);
    EXPECT_EQ(events, (Events{"b.start@6", "b.finish@12"}));
}

TEST_F(TaskHostQueue, AddTaskRemembersTheLatestTask) {
    host->AddWaitTask("a", 1);
    host->AddAnimationTask("b", 1, 0, 0, 2, 5);
    // addTask holds the latest task whatever its tag. changeValue is the distance from start to
    // end, 5 - 2 = 3.
    ASSERT_TRUE(host->addTask);
    EXPECT_EQ(host->addTask->tag, "b");
    EXPECT_EQ(host->addTask->type, Vek_TaskHost::TaskType::Animation);
    EXPECT_EQ(host->addTask->changeValue, 3.0f);
}

using TaskHostCancel = TaskHostFixture;

TEST_F(TaskHostCancel, UnknownTagIsANoOp) {
    host->TaskCancel("never");
    EXPECT_TRUE(host->taskList.empty());
    EXPECT_TRUE(host->routineList.empty());
}

TEST_F(TaskHostCancel, StopsAtTheLastValueAndDropsTheQueueWithoutCallbacks) {
    host->AddAnimationTask("A", 1, 0, 0, 0, 10, Vek_Easing::Linear, {}, {}, Keep(), Mark("a.finish"));
    AddMarkedAnimation("A", "b", 0.1f, 0);
    Frames(10);
    const float last = values.back();
    host->TaskCancel("A");
    Frames(120);
    EXPECT_EQ(values.back(), last);
    EXPECT_EQ(values.size(), 11u);
    EXPECT_TRUE(events.empty());
    // The tag keeps its (now empty) entries until TaskAllClear.
    EXPECT_TRUE(host->taskList.at("A").empty());
    EXPECT_TRUE(host->routineList.contains("A"));
}

// Frame 5 lies within the 30 frames of waiting, so r never starts. U is cancelled by the value
// delivered inside its own add and keeps that one value; S is cancelled by its start callback.
TEST_F(TaskHostCancel, CancelDuringReadyWaitAndFromInsideCallbacks) {
    AddMarkedAnimation("R", "r", 1, 0.5f);
    Frames(5);
    host->TaskCancel("R");
    // A task that cancels its own tag from inside its callbacks ends there.
    host->AddAnimationTask("U", 1, 0, 0, 0, 1, Vek_Easing::Linear, {}, {}, [this](float v) {
        values.push_back(v);
        host->TaskCancel("U");
    });
    host->AddWaitTask(
        "S", 0.1f, [this] { host->TaskCancel("S"); }, Mark("s.finish"));
    Frames(90);
    EXPECT_EQ(events, (Events{"r.ready@0"}));
    EXPECT_EQ(values.size(), 1u);
}

TEST_F(TaskHostCancel, AllClearStopsEveryTagAndForgetsThem) {
    AddMarkedAnimation("A", "a", 1, 0);
    host->AddWaitTask("B", 0.2f, {}, Mark("b.finish"));
    host->TaskAllClear();
    EXPECT_TRUE(host->taskList.empty());
    EXPECT_TRUE(host->routineList.empty());
    Frames(90);
    EXPECT_EQ(events, (Events{"a.start@0"}));
    // The tags are free again.
    AddMarkedAnimation("A", "again", 0, 0);
    EXPECT_EQ(events.back(), "again.finish@90");
}

using TaskHostLifetime = TaskHostFixture;

// Showing the node again does not resume the stopped task. The frames add up to 5 + 60 + 60 = 125,
// where c starts once the cancel has freed the tag.
TEST_F(TaskHostLifetime, DeactivationStopsSilentlyAndBlocksTheTagUntilCancelled) {
    AddMarkedAnimation("A", "a", 0.5f, 0);
    Frames(5);
    node->Hide();
    Frames(60);
    node->Show();
    Frames(60);
    EXPECT_EQ(events, (Events{"a.start@0"}));
    // The stopped task still heads its queue, so a new one waits behind it.
    AddMarkedAnimation("A", "b", 0.1f, 0);
    EXPECT_EQ(events.size(), 1u);
    host->TaskCancel("A");
    AddMarkedAnimation("A", "c", 0.1f, 0);
    Frames(6);
    EXPECT_EQ(events, (Events{"a.start@0", "c.start@125", "c.finish@131"}));
}

TEST_F(TaskHostLifetime, DestroyedHostCallsNothingMore) {
    AddMarkedAnimation("A", "a", 0.5f, 0);
    host->AddWaitTask("B", 0.2f, {}, Mark("b.finish"));
    Frames(2);
    node->Destroy();
    Frames(60);
    EXPECT_EQ(events, (Events{"a.start@0"}));
}

// The callback destroys the node whose component would start b next. The empty log shows that the
// hand-over ended without an error.
TEST_F(TaskHostLifetime, FinishThatDestroysTheNodeStartsNoQueuedTask) {
    host->AddWaitTask("A", 0.1f, {}, [this] {
        events.push_back("a.finish");
        node->Destroy();
    });
    host->AddWaitTask("A", 0.1f, Mark("b.start"), Mark("b.finish"));
    Frames(30);
    EXPECT_EQ(events, (Events{"a.finish"}));
    EXPECT_TRUE(Log::TakeCaptured().empty());
}

// The exception becomes one error line and the failed task is not removed, so the task behind it
// never starts. After the cancel frees the tag, the next add starts at once.
TEST_F(TaskHostLifetime, FailingFinishLogsAndLeavesItsTaskAtTheHead) {
    host->AddWaitTask("F", 0.1f, {}, [] { throw std::runtime_error("boom"); });
    host->AddWaitTask("F", 0.1f, Mark("next.start"));
    Frames(30);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(host->taskList.at("F").size(), 2u);
    const auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("boom"), std::string::npos);
    host->TaskCancel("F");
    host->AddWaitTask("F", 0.1f, Mark("after.start"));
    EXPECT_EQ(events, (Events{"after.start@30"}));
}

// Source and clone must share no task state: clearing the clone leaves the original to finish on
// frame 60.
TEST_F(TaskHostLifetime, CloneStartsWithoutTasks) {
    AddMarkedAnimation("A", "a", 1, 0);
    auto copy = node->Clone();
    Node* placed = scene.Root().AddChild(std::move(copy));
    auto* other = placed->GetComponent<Vek_TaskHost>();
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->taskList.empty());
    EXPECT_TRUE(other->routineList.empty());
    other->TaskAllClear();
    Frames(60);
    EXPECT_EQ(events, (Events{"a.start@0", "a.finish@60"}));
}

using TaskHostMove = TaskHostFixture;

// The XY distance is 5, from sides 3 and 4, so at speed 2 the move takes 2.5 s or 150 frames; the
// 95 units along Z do not lengthen it. After 75 frames Z is at 5 + 95 / 2 = 52.5. The axes are
// separate tasks, yet the finish callback runs once.
TEST_F(TaskHostMove, BySpeedCountsOnlyTheXYDistanceAndFinishesOnceAtTheEnd) {
    node->SetLocalPosition({0, 0, 5});
    int finished = 0;
    host->AddMoveTaskBySpeed(2, {3, 4, 100}, Vek_Easing::Linear, [&] { ++finished; });
    EXPECT_FLOAT_EQ(host->taskList.at("Internal_MoveX").front()->duration, 2.5f);
    EXPECT_FLOAT_EQ(host->taskList.at("Internal_MoveZ").front()->duration, 2.5f);
    Frames(75);
    EXPECT_NEAR(node->GetLocalPosition().x, 1.5f, 1e-3f);
    EXPECT_NEAR(node->GetLocalPosition().y, 2.0f, 1e-3f);
    EXPECT_NEAR(node->GetLocalPosition().z, 52.5f, 1e-3f);
    Frames(75);
    EXPECT_EQ(node->GetLocalPosition(), (Vector3{3, 4, 100}));
    EXPECT_EQ(finished, 1);
}

// The first move is replaced halfway. Sixty more frames cover the 30 it still needed as well as
// the 30 of the second, so a surviving first move would have raised its count.
TEST_F(TaskHostMove, ANewMoveReplacesTheRunningOne) {
    int first = 0, second = 0;
    host->AddMoveTask(1, {10, 0, 0}, Vek_Easing::Linear, [&] { ++first; });
    Frames(30);
    host->AddMoveTask(0.5f, {0, 20, 0}, Vek_Easing::QuadraticOut, [&] { ++second; });
    Frames(60);
    EXPECT_EQ(node->GetLocalPosition(), (Vector3{0, 20, 0}));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(TaskHostMove, MoveDoesNotDisturbOtherTags) {
    host->AddAnimationTask("Other", 1, 0, 0, 0, 1, Vek_Easing::Linear, {}, {}, {}, Mark("other.finish"));
    host->AddMoveTask(0.5f, {1, 1, 1}, Vek_Easing::Linear, Mark("move.finish"));
    Frames(60);
    EXPECT_EQ(events, (Events{"move.finish@30", "other.finish@60"}));
}

}  // namespace
}  // namespace pushfold
