#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/KeyValueHistory.h"
#include "platform/MemoryStore.h"
#include "support/HistoryRows.h"

namespace pushfold {
namespace {

using test::LoggedContaining;
using test::SampleRow;

TEST(KeyValueHistory, RoundTripsRowsAndSkipsADamagedOne) {
    MemoryStore store;
    KeyValueHistory history(store);
    history.Append(SampleRow(0));
    history.Append(SampleRow(1));
    history.Append(SampleRow(2));
    store.SetText("History_1", "garbage\tline");
    Log::ClearCaptured();
    EXPECT_EQ(history.All(), (std::vector<HistoryRow>{SampleRow(0), SampleRow(2)}));
    EXPECT_TRUE(LoggedContaining("row 1"));
    history.Clear();
    EXPECT_TRUE(history.All().empty());
    history.Append(SampleRow(3));
    history.Append(test::CallRow(4));
    EXPECT_EQ(history.All(), (std::vector<HistoryRow>{SampleRow(3), test::CallRow(4)}));
}

// A store that can be full: what it cannot keep it refuses when asked to
// try, as the browser's storage does past its quota. A nearly full one
// still takes the short texts (a cleared row) but not a row or a count.
class FillableStore : public MemoryStore {
public:
    bool refuseInts = false;
    bool refuseRows = false;
    Result<void> TrySetInt(std::string_view key, int32_t value) override {
        if (refuseInts) {
            return Failure{Failure::Kind::Unavailable, "full", {std::string(key)}};
        }
        SetInt(key, value);
        return {};
    }
    Result<void> TrySetText(std::string_view key, std::string_view value) override {
        if (refuseRows && !value.empty()) {
            return Failure{Failure::Kind::Unavailable, "full", {std::string(key)}};
        }
        SetText(key, value);
        return {};
    }
};

std::vector<HistoryRow> Rows(int32_t from, int32_t to) {
    std::vector<HistoryRow> rows;
    for (int32_t n = from; n < to; ++n) {
        rows.push_back(SampleRow(n));
    }
    return rows;
}

TEST(KeyValueHistory, ADamagedCountIsRepairedFromTheRowsThere) {
    struct Case {
        int32_t stored;
        const char* what;
    };
    for (const Case& c : {Case{50000, "far past the rows"}, Case{INT32_MAX, "the largest"}, Case{-7, "negative"},
                          Case{1, "short of the rows"}, Case{3, "right"}}) {
        MemoryStore store;
        for (int32_t n = 0; n < 3; ++n) {
            store.SetText("History_" + std::to_string(n), KeyValueHistory::Encode(SampleRow(n)));
        }
        store.SetInt("HistoryCount", c.stored);
        Log::ClearCaptured();
        KeyValueHistory history(store);
        EXPECT_EQ(store.GetInt("HistoryCount"), 3) << c.what;
        EXPECT_EQ(LoggedContaining("count repaired"), c.stored != 3) << c.what;
        history.Append(SampleRow(3));
        EXPECT_EQ(history.All(), Rows(0, 4)) << c.what;
    }
}

TEST(KeyValueHistory, ClearedRowsAreNotCountedBackByTheRepair) {
    MemoryStore store;
    {
        KeyValueHistory history(store);
        history.Append(SampleRow(0));
        history.Append(SampleRow(1));
        history.Clear();
    }
    store.SetInt("HistoryCount", -1);
    KeyValueHistory again(store);
    EXPECT_TRUE(again.All().empty());
}

TEST(KeyValueHistory, RowsAFullStoreRefusesAreHeldUncountedAndWrittenInOrderLater) {
    // Full for the row itself, or with room for the row but not its count.
    for (bool rowFits : {false, true}) {
        FillableStore store;
        KeyValueHistory history(store);
        history.Append(SampleRow(0));
        store.refuseRows = !rowFits;
        store.refuseInts = true;
        history.Append(SampleRow(1));
        history.Append(SampleRow(2));
        // This run reads all three; a reload only what is stored, and its
        // count agrees with its rows.
        EXPECT_EQ(history.All(), Rows(0, 3)) << rowFits;
        EXPECT_EQ(history.Unsaved(), 2u) << rowFits;
        Log::ClearCaptured();
        EXPECT_EQ(KeyValueHistory(store).All(), Rows(0, 1)) << rowFits;
        EXPECT_FALSE(LoggedContaining("does not read back")) << rowFits;
        EXPECT_FALSE(LoggedContaining("count repaired")) << rowFits;
        // Room again: the held rows go first, then the new one.
        store.refuseRows = store.refuseInts = false;
        history.Append(SampleRow(3));
        EXPECT_EQ(history.Unsaved(), 0u) << rowFits;
        EXPECT_EQ(KeyValueHistory(store).All(), Rows(0, 4)) << rowFits;
    }
}

// Rows the first version wrote have no seen-the-chart field: they read as
// answered without the chart. The mark round-trips.
TEST(KeyValueHistory, RowsWithoutTheChartMarkReadAsUnmarked) {
    const std::string line = KeyValueHistory::Encode(SampleRow(4));
    const std::string firstVersion = line.substr(0, line.rfind('\t'));
    EXPECT_EQ(KeyValueHistory::Decode(firstVersion), SampleRow(4));
    HistoryRow peeked = SampleRow(5);
    peeked.sawChart = true;
    EXPECT_EQ(KeyValueHistory::Decode(KeyValueHistory::Encode(peeked)), peeked);
}

TEST(KeyValueHistory, DecodeRefusesBadFields) {
    std::string good = KeyValueHistory::Encode(SampleRow(4));
    EXPECT_EQ(KeyValueHistory::Decode(good), SampleRow(4));
    // A row from before the reference field was judged by the power number.
    const std::string old = good.substr(0, good.rfind('\t'));
    EXPECT_EQ(KeyValueHistory::Decode(old), SampleRow(4));
    HistoryRow nash = SampleRow(4);
    nash.reference = "bubble";
    EXPECT_EQ(KeyValueHistory::Decode(KeyValueHistory::Encode(nash)), nash);
    for (std::string bad : {std::string(""), good + "\textra", old.substr(0, old.size() - 1) + "2",
                            "x" + good.substr(good.find('\t'))}) {
        EXPECT_FALSE(KeyValueHistory::Decode(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace pushfold
