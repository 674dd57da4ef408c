#include "tablerules/SavedRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/MemoryStore.h"
#include "tablerules/Training.h"

namespace pushfold {
namespace {

using nlohmann::json;

ResultBase Record(const char* first, const char* second, ActionType answer, bool correct) {
    ResultBase record;
    record.answer = answer;
    record.isCorrect = correct;
    record.hand = {Card::Parse(first), Card::Parse(second)};
    record.handName = GetHandName(record.hand);
    record.stack = 9400;
    record.pot = 2400;
    record.backCount = 3;
    record.heroPositionNumber = 9;
    record.mPoint = 3.9166667f;
    record.activeMPoint = 11.75f;
    record.reference = Reference::kNashChip;
    record.nashPush = 0.3125;
    return record;
}

// A four-hand run of CO at 10 BB: two answered hands, four waiting.
struct SavedRunTest : ::testing::Test {
    Training training;

    void SetUp() override {
        Setting& setting = training.setting;
        setting.selectMode = Drill::FourHands;
        setting.fixButtonPosition = 9;
        setting.antePercent = 125;
        setting.minStackBB = 5;
        setting.maxStackBB = 15;
        setting.chipViewBBMode = false;
        setting.trophyName = "4Answer_9_Range_5BB15BB";
        training.resultList.InsertFront(Record("As", "Kd", ActionType::Bet, true));
        training.resultList.InsertFront(Record("7c", "2h", ActionType::Bet, false));
        training.trophyFlag.getTrophy = 2;
    }

    KeptRun Run() const {
        KeptRun run{"Layout_4Answer", RunTally{2, 1}, {"AKo", "72o"}, 4};
        run.pending = KeptRun::PendingHand{
            10125,
            {{Card::Parse("Qs"), Card::Parse("Qh")},
             {Card::Parse("9d"), Card::Parse("8d")},
             {Card::Parse("Ac"), Card::Parse("2s")},
             {Card::Parse("Jh"), Card::Parse("Tc")}}};
        run.history = KeptRun::HistoryBar{"72o  All In  ✗", false, "72o", 11.75f};
        return run;
    }

    json Saved() const { return json::parse(SavedRun::Of(training, Run()).Encode()); }
};

TEST_F(SavedRunTest, ARestartGetsBackTheRunAsItWas) {
    MemoryStore store;
    SavedRun::Write(store, training, Run());

    Result<SavedRun> read = SavedRun::Read(store);
    ASSERT_TRUE(read) << read.failure().what;
    EXPECT_EQ(read.value(), SavedRun::Of(training, Run()));

    Training restarted;
    read.value().Restore(restarted);
    const Setting& setting = restarted.setting;
    EXPECT_EQ(setting.selectMode, Drill::FourHands);
    EXPECT_EQ(setting.fixButtonPosition, 9);
    EXPECT_EQ(setting.antePercent, 125);
    EXPECT_EQ(setting.minStackBB, 5);
    EXPECT_EQ(setting.maxStackBB, 15);
    EXPECT_FALSE(setting.chipViewBBMode);
    EXPECT_EQ(setting.trophyName, "4Answer_9_Range_5BB15BB");
    EXPECT_EQ(restarted.resultList.result(), training.resultList.result()) << "newest first, as before";
    EXPECT_EQ(restarted.trophyFlag.getTrophy, 2);
    ASSERT_NE(restarted.runKeeper.Kept(), nullptr);
    EXPECT_EQ(*restarted.runKeeper.Kept(), Run()) << "the game takes its own part back, hand on the table included";
}

TEST_F(SavedRunTest, NothingSavedOrClearedIsNotFound) {
    MemoryStore store;
    EXPECT_EQ(SavedRun::Read(store).failure().kind, Failure::Kind::NotFound);
    SavedRun::Write(store, training, Run());
    SavedRun::Clear(store);
    EXPECT_EQ(SavedRun::Read(store).failure().kind, Failure::Kind::NotFound);
}

TEST_F(SavedRunTest, ARunBetweenHandsHasNoHandOnTheTable) {
    KeptRun run = Run();
    run.pending.reset();
    run.history.reset();
    const SavedRun saved = SavedRun::Of(training, run);
    Result<SavedRun> read = SavedRun::Decode(saved.Encode());
    ASSERT_TRUE(read) << read.failure().what;
    EXPECT_EQ(read.value(), saved);
}

// A call run: its answers are Call or Fold and name the pusher, and the hand
// on the table keeps its pusher.
TEST_F(SavedRunTest, ACallRunComesBackWithItsPushers) {
    training.setting.selectMode = Drill::Call;
    training.setting.fixButtonPosition = 3;
    training.resultList.Reset();
    ResultBase called = Record("As", "Kd", ActionType::Call, true);
    called.pusherPositionNumber = 4;
    called.heroPositionNumber = 3;
    training.resultList.InsertFront(called);
    KeptRun run{"Layout_Game", RunTally{1, 1}, {}, 7};
    run.pending = KeptRun::PendingHand{10100, {{Card::Parse("Qs"), Card::Parse("Qh")}}, 9};
    const SavedRun saved = SavedRun::Of(training, run);
    Result<SavedRun> read = SavedRun::Decode(saved.Encode());
    ASSERT_TRUE(read) << read.failure().what;
    EXPECT_EQ(read.value(), saved);
    Training restarted;
    read.value().Restore(restarted);
    EXPECT_EQ(restarted.setting.selectMode, Drill::Call);
    EXPECT_EQ(restarted.resultList.result().front().pusherPositionNumber, 4);
    EXPECT_EQ(restarted.runKeeper.Kept()->pending->pusherPositionNumber, 9);
    // A call answered first in reads as no answer.
    json bad = json::parse(saved.Encode());
    bad["results"][0]["pusher"] = 0;
    EXPECT_FALSE(SavedRun::Decode(bad.dump()));
}

TEST_F(SavedRunTest, ADamagedOrOutdatedRunIsRefusedWhole) {
    struct Case {
        const char* what;
        void (*damage)(json&);
    };
    const Case cases[] = {
        {"another version", [](json& j) { j["version"] = 2; }},
        {"no version", [](json& j) { j.erase("version"); }},
        {"an unknown drill", [](json& j) { j["drill"] = "poker"; }},
        {"a drill on the other game's screen", [](json& j) { j["layout"] = "Layout_Game"; }},
        {"a screen that is no game", [](json& j) { j["layout"] = "Layout_Title"; }},
        {"a table with no such size", [](json& j) { j["players"] = 7; }},
        {"a seat the table lacks", [](json& j) { j["fixButton"] = 10; }},
        {"a button off the table", [](json& j) { j["button"] = -1; }},
        {"a count past 32 bits", [](json& j) { j["handCount"] = 4294967298LL; }},
        {"a count in text", [](json& j) { j["handCount"] = "2"; }},
        {"more right than answered", [](json& j) { j["correctCount"] = 3; }},
        {"a count the list does not hold", [](json& j) { j["handCount"] = 3; }},
        {"a right count the list does not hold",
         [](json& j) {
             j["results"][0]["correct"] = true;
         }},
        {"a stack of no chips", [](json& j) { j["minStackBB"] = 0; }},
        {"a trophy level past gold", [](json& j) { j["getTrophy"] = 5; }},
        {"three hands waiting in the four-hand game", [](json& j) { j["pending"]["hands"].erase(0); }},
        {"a waiting hand of one card", [](json& j) { j["pending"]["hands"][1] = "9d"; }},
        {"a waiting hand of one card twice", [](json& j) { j["pending"]["hands"][1] = "9d9d"; }},
        {"a waiting hand that is no cards", [](json& j) { j["pending"]["hands"][1] = "9x8d"; }},
        {"no chips in front of the hero", [](json& j) { j["pending"]["heroChips"] = 0; }},
        {"an answer that is no answer", [](json& j) { j["results"][0]["answer"] = 0; }},
        {"an answer out of range", [](json& j) { j["results"][0]["answer"] = 9; }},
        {"a name that is not its cards", [](json& j) { j["results"][0]["name"] = "AKs"; }},
        {"an unknown judge", [](json& j) { j["results"][0]["reference"] = "oracle"; }},
        {"an M point below zero", [](json& j) { j["results"][1]["m"] = -1; }},
        {"a push frequency past one", [](json& j) { j["results"][1]["nashPush"] = 1.5; }},
        {"a record that is a number", [](json& j) { j["results"][1] = 7; }},
        {"a list that is a record", [](json& j) { j["results"] = json::object(); }},
        {"a last line without its text", [](json& j) { j["history"].erase("text"); }},
        {"a hand asked that is no name", [](json& j) { j["alreadyHand"][0] = 5; }},
        {"a whole that is a list", [](json& j) { j = json::array({1, 2}); }},
    };
    ASSERT_TRUE(SavedRun::Decode(Saved().dump())) << "the undamaged run reads";
    for (const Case& c : cases) {
        json damaged = Saved();
        c.damage(damaged);
        Result<SavedRun> read = SavedRun::Decode(damaged.dump());
        ASSERT_FALSE(read) << c.what;
        EXPECT_EQ(read.failure().kind, Failure::Kind::Broken) << c.what;
        EXPECT_FALSE(read.failure().what.empty()) << c.what;
    }
}

TEST_F(SavedRunTest, TextThatIsNoRunIsRefused) {
    const std::string whole = Saved().dump();
    for (const std::string& text : {std::string("{"), std::string("null"), std::string("\xff\xfe"),
                                    whole.substr(0, whole.size() / 2)}) {
        Result<SavedRun> read = SavedRun::Decode(text);
        ASSERT_FALSE(read) << text;
        EXPECT_EQ(read.failure().kind, Failure::Kind::Broken) << text;
    }
}

}  // namespace
}  // namespace pushfold
