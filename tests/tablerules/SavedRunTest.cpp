#include "tablerules/SavedRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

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

    // The run written to `store`; the head and its one chunk as JSON.
    void Write(MemoryStore& store) const { SavedRun::Write(store, training, Run()); }
    static json HeadOf(const MemoryStore& store) { return json::parse(store.GetText(SavedRun::kStoreKey)); }
    static json ChunkOf(const MemoryStore& store) { return json::parse(store.GetText(SavedRun::ChunkKey(0))); }
};

TEST_F(SavedRunTest, ARestartGetsBackTheRunAsItWas) {
    MemoryStore store;
    Write(store);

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

TEST_F(SavedRunTest, ALongRunIsWrittenAHandAtATimeAndReadWhole) {
    // Written after every hand, as the game does: 2 + 98 hands span three chunks.
    MemoryStore store;
    KeptRun run = Run();
    run.pending.reset();
    for (int i = 0; i < 98; ++i) {
        const bool right = i % 3 != 0;
        training.resultList.InsertFront(Record(i % 2 ? "Qs" : "Qd", "Jc", ActionType::Fold, right));
        run.tally.Add(right);
        SavedRun::Write(store, training, run);
    }
    EXPECT_FALSE(store.GetText(SavedRun::ChunkKey(2)).empty());
    EXPECT_TRUE(store.GetText(SavedRun::ChunkKey(3)).empty());
    Result<SavedRun> read = SavedRun::Read(store);
    ASSERT_TRUE(read) << read.failure().what;
    EXPECT_EQ(read.value(), SavedRun::Of(training, run));

    SavedRun::Clear(store);
    EXPECT_EQ(SavedRun::Read(store).failure().kind, Failure::Kind::NotFound);
    for (size_t chunk = 0; chunk < 3; ++chunk) {
        EXPECT_EQ(store.GetText(SavedRun::ChunkKey(chunk)), "") << "chunk " << chunk << " is cleared too";
    }
}

TEST_F(SavedRunTest, AKillBetweenTheHandAndTheHeadLeavesTheRunBeforeThatHand) {
    MemoryStore store;
    Write(store);
    const SavedRun before = SavedRun::Read(store).value();

    // The next hand's chunk went in; the process died before its head.
    MemoryStore next;
    training.resultList.InsertFront(Record("Ts", "9s", ActionType::Bet, true));
    KeptRun run = Run();
    run.tally.Add(true);
    SavedRun::Write(next, training, run);
    store.SetText(SavedRun::ChunkKey(0), next.GetText(SavedRun::ChunkKey(0)));

    Result<SavedRun> read = SavedRun::Read(store);
    ASSERT_TRUE(read) << read.failure().what;
    EXPECT_EQ(read.value(), before);
}

TEST_F(SavedRunTest, NothingSavedOrClearedIsNotFound) {
    MemoryStore store;
    EXPECT_EQ(SavedRun::Read(store).failure().kind, Failure::Kind::NotFound);
    Write(store);
    SavedRun::Clear(store);
    EXPECT_EQ(SavedRun::Read(store).failure().kind, Failure::Kind::NotFound);
}

TEST_F(SavedRunTest, ARunBetweenHandsHasNoHandOnTheTable) {
    KeptRun run = Run();
    run.pending.reset();
    run.history.reset();
    MemoryStore store;
    SavedRun::Write(store, training, run);
    Result<SavedRun> read = SavedRun::Read(store);
    ASSERT_TRUE(read) << read.failure().what;
    EXPECT_EQ(read.value(), SavedRun::Of(training, run));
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
    MemoryStore store;
    SavedRun::Write(store, training, run);
    Result<SavedRun> read = SavedRun::Read(store);
    ASSERT_TRUE(read) << read.failure().what;
    EXPECT_EQ(read.value(), saved);
    Training restarted;
    read.value().Restore(restarted);
    EXPECT_EQ(restarted.setting.selectMode, Drill::Call);
    EXPECT_EQ(restarted.resultList.result().front().pusherPositionNumber, 4);
    EXPECT_EQ(restarted.runKeeper.Kept()->pending->pusherPositionNumber, 9);
    // A call answered first in reads as no answer.
    json bad = ChunkOf(store);
    bad[0]["pusher"] = 0;
    store.SetText(SavedRun::ChunkKey(0), bad.dump());
    EXPECT_FALSE(SavedRun::Read(store));
}

TEST_F(SavedRunTest, ADamagedOrOutdatedRunIsRefusedWhole) {
    enum class Part { Head, Chunk };
    struct Case {
        const char* what;
        Part part;
        void (*damage)(json&);
    };
    using enum Part;
    const Case cases[] = {
        {"another version", Head, [](json& j) { j["version"] = 2; }},
        {"no version", Head, [](json& j) { j.erase("version"); }},
        {"an unknown drill", Head, [](json& j) { j["drill"] = "poker"; }},
        {"a drill on the other game's screen", Head, [](json& j) { j["layout"] = "Layout_Game"; }},
        {"a screen that is no game", Head, [](json& j) { j["layout"] = "Layout_Title"; }},
        {"a table with no such size", Head, [](json& j) { j["players"] = 7; }},
        {"a table size the games do not deal", Head, [](json& j) { j["players"] = 6; }},
        {"a seat the table lacks", Head, [](json& j) { j["fixButton"] = 10; }},
        {"a button off the table", Head, [](json& j) { j["button"] = -1; }},
        {"a count past 32 bits", Head, [](json& j) { j["handCount"] = 4294967298LL; }},
        {"a count in text", Head, [](json& j) { j["handCount"] = "2"; }},
        {"more right than answered", Head, [](json& j) { j["correctCount"] = 3; }},
        {"more hands than stored", Head, [](json& j) { j["handCount"] = 3; }},
        {"a stack of no chips", Head, [](json& j) { j["minStackBB"] = 0; }},
        {"a trophy level past gold", Head, [](json& j) { j["getTrophy"] = 5; }},
        {"three hands waiting in the four-hand game", Head, [](json& j) { j["pending"]["hands"].erase(0); }},
        {"a waiting hand of one card", Head, [](json& j) { j["pending"]["hands"][1] = "9d"; }},
        {"a waiting hand of one card twice", Head, [](json& j) { j["pending"]["hands"][1] = "9d9d"; }},
        {"a waiting hand that is no cards", Head, [](json& j) { j["pending"]["hands"][1] = "9x8d"; }},
        {"no chips in front of the hero", Head, [](json& j) { j["pending"]["heroChips"] = 0; }},
        {"a last line without its text", Head, [](json& j) { j["history"].erase("text"); }},
        {"a hand asked that is no name", Head, [](json& j) { j["alreadyHand"][0] = 5; }},
        {"a head that is a list", Head, [](json& j) { j = json::array({1, 2}); }},
        {"a right count its hands do not have", Chunk, [](json& j) { j[1]["correct"] = true; }},
        {"fewer hands than counted", Chunk, [](json& j) { j.erase(1); }},
        {"hands that are a record", Chunk, [](json& j) { j = json::object(); }},
        {"an answer that is no answer", Chunk, [](json& j) { j[0]["answer"] = 0; }},
        {"an answer out of range", Chunk, [](json& j) { j[0]["answer"] = 9; }},
        {"a name that is not its cards", Chunk, [](json& j) { j[0]["name"] = "AKs"; }},
        {"an unknown judge", Chunk, [](json& j) { j[0]["reference"] = "oracle"; }},
        {"an M point below zero", Chunk, [](json& j) { j[1]["m"] = -1; }},
        {"a push frequency past one", Chunk, [](json& j) { j[1]["nashPush"] = 1.5; }},
        {"a record that is a number", Chunk, [](json& j) { j[1] = 7; }},
    };
    MemoryStore sound;
    Write(sound);
    ASSERT_TRUE(SavedRun::Read(sound)) << "the undamaged run reads";
    for (const Case& c : cases) {
        MemoryStore store;
        Write(store);
        json damaged = c.part == Head ? HeadOf(store) : ChunkOf(store);
        c.damage(damaged);
        store.SetText(c.part == Head ? SavedRun::kStoreKey : SavedRun::ChunkKey(0), damaged.dump());
        Result<SavedRun> read = SavedRun::Read(store);
        ASSERT_FALSE(read) << c.what;
        EXPECT_EQ(read.failure().kind, Failure::Kind::Broken) << c.what;
        EXPECT_FALSE(read.failure().what.empty()) << c.what;
    }
}

TEST_F(SavedRunTest, TextThatIsNoRunIsRefused) {
    MemoryStore sound;
    Write(sound);
    const std::string head = sound.GetText(SavedRun::kStoreKey);
    const std::string chunk = sound.GetText(SavedRun::ChunkKey(0));
    const std::pair<std::string, std::string> cases[] = {
        {"{", chunk}, {"null", chunk}, {"\xff\xfe", chunk}, {head.substr(0, head.size() / 2), chunk},
        {head, chunk.substr(0, chunk.size() / 2)}, {head, ""},
    };
    for (const auto& [headText, chunkText] : cases) {
        MemoryStore store;
        store.SetText(SavedRun::kStoreKey, headText);
        store.SetText(SavedRun::ChunkKey(0), chunkText);
        Result<SavedRun> read = SavedRun::Read(store);
        ASSERT_FALSE(read) << headText << " / " << chunkText;
        EXPECT_EQ(read.failure().kind, Failure::Kind::Broken) << headText << " / " << chunkText;
    }
}

}  // namespace
}  // namespace pushfold
