#include "tablerules/SavedRun.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/Card.h"
#include "tablerules/Training.h"
#include "training/Reference.h"
#include "training/Setting.h"

namespace pushfold {

namespace {

using nlohmann::json;

constexpr std::string_view kSingleLayout = "Layout_Game";
constexpr std::string_view kFourLayout = "Layout_4Answer";
// Far past anything the title offers, short of numbers that overflow the pot.
constexpr int32_t kMaxStackBB = 10000;
constexpr int32_t kMaxAnte = 100000;
constexpr int32_t kMaxChips = 1'000'000'000;

// Whatever does not read: the decoder stops at the first one.
struct Unreadable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const json& Field(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) {
        throw Unreadable(std::string("no \"") + key + "\"");
    }
    return *found;
}

int32_t Int(const json& object, const char* key, int64_t low, int64_t high) {
    const json& value = Field(object, key);
    if (!value.is_number_integer()) {
        throw Unreadable(std::string("\"") + key + "\" is not a whole number");
    }
    // A huge unsigned reads as negative here and fails the range, as it should.
    const int64_t number = value.get<int64_t>();
    if (number < low || number > high) {
        throw Unreadable(std::string("\"") + key + "\" out of range: " + std::to_string(number));
    }
    return static_cast<int32_t>(number);
}

bool Bool(const json& object, const char* key) {
    const json& value = Field(object, key);
    if (!value.is_boolean()) {
        throw Unreadable(std::string("\"") + key + "\" is not true or false");
    }
    return value.get<bool>();
}

double Number(const json& object, const char* key, double low, double high) {
    const json& value = Field(object, key);
    if (!value.is_number()) {
        throw Unreadable(std::string("\"") + key + "\" is not a number");
    }
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < low || number > high) {
        throw Unreadable(std::string("\"") + key + "\" out of range");
    }
    return number;
}

std::string Text(const json& object, const char* key) {
    const json& value = Field(object, key);
    if (!value.is_string()) {
        throw Unreadable(std::string("\"") + key + "\" is not a text");
    }
    return value.get<std::string>();
}

const json& Array(const json& object, const char* key) {
    const json& value = Field(object, key);
    if (!value.is_array()) {
        throw Unreadable(std::string("\"") + key + "\" is not a list");
    }
    return value;
}

// Two cards as one text, "AsKd".
std::string HandText(const std::vector<Card>& hand) {
    std::string text;
    for (const Card& card : hand) {
        text += card.name();
    }
    return text;
}

std::vector<Card> ParseHand(const json& value) {
    if (!value.is_string() || value.get_ref<const std::string&>().size() != 4) {
        throw Unreadable("a hand is not two cards");
    }
    const std::string& text = value.get_ref<const std::string&>();
    try {
        std::vector<Card> hand{Card::Parse(std::string_view(text).substr(0, 2)),
                               Card::Parse(std::string_view(text).substr(2, 2))};
        if (hand[0] == hand[1]) {
            throw Unreadable("a hand holds one card twice: " + text);
        }
        return hand;
    } catch (const HandNameError&) {
        throw Unreadable("a hand does not read: " + text);
    }
}

std::optional<Drill> ParseDrill(std::string_view name) {
    for (Drill drill : {Drill::Single, Drill::FourHands, Drill::Mistakes, Drill::Call}) {
        if (DrillName(drill) == name) {
            return drill;
        }
    }
    return std::nullopt;
}

json RecordJson(const ResultBase& record) {
    return {{"answer", static_cast<int32_t>(record.answer)},
            {"correct", record.isCorrect},
            {"hand", HandText(record.hand)},
            {"stack", record.stack},
            {"pot", record.pot},
            {"back", record.backCount},
            {"position", record.heroPositionNumber},
            {"name", record.handName},
            {"m", record.mPoint},
            {"activeM", record.activeMPoint},
            {"sawChart", record.sawChart},
            {"reference", ReferenceHistoryName(record.reference)},
            {"nashPush", record.nashPush},
            {"pusher", record.pusherPositionNumber}};
}

// Facing a push, the pusher's position number; 0 (first in) in a run saved
// before there was a call drill.
int32_t PusherOf(const json& value, int32_t playerCount) {
    return value.contains("pusher") ? Int(value, "pusher", 0, playerCount) : 0;
}

ResultBase ParseRecord(const json& value, int32_t playerCount) {
    if (!value.is_object()) {
        throw Unreadable("an answered hand is not a record");
    }
    ResultBase record;
    const int32_t answer = Int(value, "answer", 0, 3);
    record.answer = static_cast<ActionType>(answer);
    record.pusherPositionNumber = PusherOf(value, playerCount);
    const ActionType play = record.pusherPositionNumber != 0 ? ActionType::Call : ActionType::Bet;
    if (record.answer != ActionType::Fold && record.answer != play) {
        throw Unreadable("an answered hand has no answer");
    }
    record.isCorrect = Bool(value, "correct");
    record.hand = ParseHand(Field(value, "hand"));
    record.stack = Int(value, "stack", 0, kMaxChips);
    record.pot = Int(value, "pot", 0, kMaxChips);
    record.backCount = Int(value, "back", 0, playerCount);
    record.heroPositionNumber = Int(value, "position", 0, playerCount);
    record.handName = Text(value, "name");
    if (record.handName != GetHandName(record.hand)) {
        throw Unreadable("an answered hand's name is not its cards': " + record.handName);
    }
    record.mPoint = static_cast<float>(Number(value, "m", 0, kMaxChips));
    record.activeMPoint = static_cast<float>(Number(value, "activeM", 0, kMaxChips));
    record.sawChart = Bool(value, "sawChart");
    const std::optional<Reference> reference = ParseReferenceHistoryName(Text(value, "reference"));
    if (!reference) {
        throw Unreadable("an answered hand's judge is unknown");
    }
    record.reference = *reference;
    record.nashPush = Number(value, "nashPush", -1, 1);
    return record;
}

json RunJson(const SavedRun& saved) {
    const KeptRun& run = saved.run;
    json pending = nullptr;
    if (run.pending) {
        json hands = json::array();
        for (const std::vector<Card>& hand : run.pending->hands) {
            hands.push_back(HandText(hand));
        }
        pending = {{"heroChips", run.pending->heroChips},
                   {"hands", std::move(hands)},
                   {"pusher", run.pending->pusherPositionNumber}};
    }
    json history = nullptr;
    if (run.history) {
        history = {{"text", run.history->text},
                   {"correct", run.history->correct},
                   {"name", run.history->handName},
                   {"activeM", run.history->activeMPoint}};
    }
    return {{"version", SavedRun::kVersion},
            {"layout", run.layoutName},
            {"drill", DrillName(saved.drill)},
            {"chipViewBB", saved.chipViewBBMode},
            {"players", saved.playerCount},
            {"fixButton", saved.fixButtonPosition},
            {"ante", saved.antePercent},
            {"minStackBB", saved.minStackBB},
            {"maxStackBB", saved.maxStackBB},
            {"trophyName", saved.trophyName},
            {"getTrophy", saved.getTrophy},
            {"handCount", run.tally.handCount},
            {"correctCount", run.tally.correctCount},
            {"alreadyHand", run.alreadyHand},
            {"button", run.buttonPosition},
            {"pending", std::move(pending)},
            {"history", std::move(history)}};
}

SavedRun ParseRun(const json& value) {
    if (!value.is_object()) {
        throw Unreadable("not a record");
    }
    const json& version = Field(value, "version");
    if (!version.is_number_integer() || version.get<int64_t>() != SavedRun::kVersion) {
        throw Unreadable("saved by another version (" + version.dump() + ")");
    }
    SavedRun saved;
    KeptRun& run = saved.run;
    run.layoutName = Text(value, "layout");
    const std::optional<Drill> drill = ParseDrill(Text(value, "drill"));
    if (!drill) {
        throw Unreadable("unknown drill");
    }
    saved.drill = *drill;
    const bool four = saved.drill == Drill::FourHands;
    if (run.layoutName != (four ? kFourLayout : kSingleLayout)) {
        throw Unreadable("the drill " + std::string(DrillName(saved.drill)) + " is not played on " +
                         run.layoutName);
    }
    saved.chipViewBBMode = Bool(value, "chipViewBB");
    saved.playerCount = Int(value, "players", 2, 9);
    // The games deal the one table size the title sets up; another would be
    // a table no screen was laid out or tested for.
    const auto seats = Setting::positionName.find(saved.playerCount);
    if (seats == Setting::positionName.end() || saved.playerCount != Setting{}.playerCount) {
        throw Unreadable("no table of " + std::to_string(saved.playerCount) + " seats");
    }
    saved.fixButtonPosition = Int(value, "fixButton", 0, saved.playerCount);
    if (!seats->second.contains(saved.fixButtonPosition)) {
        throw Unreadable("no such seat");
    }
    saved.antePercent = Int(value, "ante", 0, kMaxAnte);
    saved.minStackBB = Int(value, "minStackBB", 1, kMaxStackBB);
    saved.maxStackBB = Int(value, "maxStackBB", 1, kMaxStackBB);
    saved.trophyName = Text(value, "trophyName");
    saved.getTrophy = Int(value, "getTrophy", 0, 4);
    run.tally.handCount = Int(value, "handCount", 0, std::numeric_limits<int32_t>::max());
    run.tally.correctCount = Int(value, "correctCount", 0, run.tally.handCount);
    for (const json& name : Array(value, "alreadyHand")) {
        if (!name.is_string()) {
            throw Unreadable("a hand asked is not a name");
        }
        run.alreadyHand.push_back(name.get<std::string>());
    }
    run.buttonPosition = Int(value, "button", 0, saved.playerCount);

    const json& pending = Field(value, "pending");
    if (!pending.is_null()) {
        if (!pending.is_object()) {
            throw Unreadable("the hand on the table is not a record");
        }
        KeptRun::PendingHand hand;
        hand.heroChips = Int(pending, "heroChips", 1, kMaxChips);
        hand.pusherPositionNumber = PusherOf(pending, saved.playerCount);
        for (const json& cards : Array(pending, "hands")) {
            hand.hands.push_back(ParseHand(cards));
        }
        if (hand.hands.size() != (four ? 4u : 1u)) {
            throw Unreadable("the hand on the table has " + std::to_string(hand.hands.size()) + " hands");
        }
        run.pending = std::move(hand);
    }
    const json& history = Field(value, "history");
    if (!history.is_null()) {
        if (!history.is_object()) {
            throw Unreadable("the last hand's line is not a record");
        }
        run.history = KeptRun::HistoryBar{Text(history, "text"), Bool(history, "correct"),
                                          Text(history, "name"),
                                          static_cast<float>(Number(history, "activeM", 0, kMaxChips))};
    }

    return saved;
}

// The answered hands of `chunk`, oldest first: all it holds up to `wanted`.
// A last chunk may hold more, written by a process killed before its head.
void ReadChunk(const KeyValueStore& store, size_t chunk, size_t wanted, SavedRun& saved,
               std::vector<ResultBase>& oldestFirst) {
    const std::string text = store.GetText(SavedRun::ChunkKey(chunk));
    const json value = json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_array()) {
        throw Unreadable("answered hands " + std::to_string(chunk) + (text.empty() ? " missing" : " do not read"));
    }
    if (value.size() < wanted) {
        throw Unreadable("answered hands " + std::to_string(chunk) + " hold " + std::to_string(value.size()) +
                         " of " + std::to_string(wanted));
    }
    for (size_t i = 0; i < wanted; ++i) {
        oldestFirst.push_back(ParseRecord(value[i], saved.playerCount));
    }
}

SavedRun ReadRun(const KeyValueStore& store, const std::string& head) {
    const json value = json::parse(head, nullptr, false);
    if (value.is_discarded()) {
        throw Unreadable("not JSON");
    }
    SavedRun saved = ParseRun(value);
    const size_t count = static_cast<size_t>(saved.run.tally.handCount);
    std::vector<ResultBase> oldestFirst;
    for (size_t chunk = 0; chunk * SavedRun::kChunkHands < count; ++chunk) {
        ReadChunk(store, chunk, std::min(SavedRun::kChunkHands, count - chunk * SavedRun::kChunkHands), saved,
                  oldestFirst);
    }
    int32_t correct = 0;
    for (auto record = oldestFirst.rbegin(); record != oldestFirst.rend(); ++record) {
        correct += record->isCorrect ? 1 : 0;
        saved.results.push_back(std::move(*record));
    }
    // The countdown and the result screen must tell the same story.
    if (correct != saved.run.tally.correctCount) {
        throw Unreadable("the totals (" + std::to_string(saved.run.tally.correctCount) + " of " +
                         std::to_string(count) + ") are not its answered hands' (" + std::to_string(correct) + ")");
    }
    return saved;
}

}  // namespace

namespace {

// All but the answered hands.
SavedRun HeadOf(const Training& training, KeptRun run) {
    const Setting& setting = training.setting;
    SavedRun saved;
    saved.run = std::move(run);
    saved.drill = setting.selectMode;
    saved.chipViewBBMode = setting.chipViewBBMode;
    saved.playerCount = setting.playerCount;
    saved.fixButtonPosition = setting.fixButtonPosition;
    saved.antePercent = setting.antePercent;
    saved.minStackBB = setting.minStackBB;
    saved.maxStackBB = setting.maxStackBB;
    saved.trophyName = setting.trophyName;
    saved.getTrophy = training.trophyFlag.getTrophy;
    return saved;
}

}  // namespace

SavedRun SavedRun::Of(const Training& training, KeptRun run) {
    SavedRun saved = HeadOf(training, std::move(run));
    saved.results.assign(training.resultList.result().begin(), training.resultList.result().end());
    return saved;
}

void SavedRun::Restore(Training& training) const {
    Setting& setting = training.setting;
    setting.selectMode = drill;
    setting.chipViewBBMode = chipViewBBMode;
    setting.playerCount = playerCount;
    setting.fixButtonPosition = fixButtonPosition;
    setting.antePercent = antePercent;
    setting.minStackBB = minStackBB;
    setting.maxStackBB = maxStackBB;
    setting.trophyName = trophyName;
    training.resultList.Reset();
    // Newest first, so the oldest goes in first.
    for (auto record = results.rbegin(); record != results.rend(); ++record) {
        training.resultList.InsertFront(*record);
    }
    training.trophyFlag.getTrophy = getTrophy;
    training.runKeeper.Keep(run);
}

std::string SavedRun::ChunkKey(size_t chunk) {
    return std::string(kStoreKey) + "_" + std::to_string(chunk);
}

void SavedRun::Write(KeyValueStore& store, const Training& training, const KeptRun& run) {
    const ResultList::List& results = training.resultList.result();
    if (!results.empty()) {
        const size_t count = results.size();
        const size_t chunk = (count - 1) / kChunkHands;
        json hands = json::array();
        for (size_t i = chunk * kChunkHands; i < count; ++i) {
            hands.push_back(RecordJson(results[count - 1 - i]));
        }
        store.SetText(ChunkKey(chunk), hands.dump());
    }
    store.SetText(kStoreKey, RunJson(HeadOf(training, run)).dump());
}

Result<SavedRun> SavedRun::Read(const KeyValueStore& store) {
    const std::string head = store.GetText(kStoreKey);
    if (head.empty()) {
        return Failure{Failure::Kind::NotFound, "no run saved", {std::string(kStoreKey)}};
    }
    try {
        return ReadRun(store, head);
    } catch (const Unreadable& e) {
        return Failure{Failure::Kind::Broken, e.what(), {}};
    } catch (const json::exception& e) {
        return Failure{Failure::Kind::Broken, e.what(), {}};
    }
}

void SavedRun::Clear(KeyValueStore& store) {
    if (store.GetText(kStoreKey).empty()) {
        return;
    }
    store.SetText(kStoreKey, "");
    // As many chunks as there are, also when the head no longer read.
    for (size_t chunk = 0; !store.GetText(ChunkKey(chunk)).empty(); ++chunk) {
        store.SetText(ChunkKey(chunk), "");
    }
}

}  // namespace pushfold
