/*
 * Puts sample rows into a history kept as text entries in an in-memory store, then damages one
 * entry to see that reading passes over it. The encoded form of a single row is also spoiled in
 * several ways, and decoding must refuse each.
 */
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
    // Keys count from 0, so this spoils the second row; the log must name row 1 while rows 0 and 2
    // survive.
    store.SetText("History_1", "garbage\tline");
    Log::ClearCaptured();
    EXPECT_EQ(history.All(), (std::vector<HistoryRow>{SampleRow(0), SampleRow(2)}));
    EXPECT_TRUE(LoggedContaining("row 1"));
    history.Clear();
    EXPECT_TRUE(history.All().empty());
    history.Append(SampleRow(3));
    EXPECT_EQ(history.All(), std::vector<HistoryRow>{SampleRow(3)});
}

TEST(KeyValueHistory, DecodeRefusesBadFields) {
    std::string good = KeyValueHistory::Encode(SampleRow(4));
    EXPECT_EQ(KeyValueHistory::Decode(good), SampleRow(4));
    for (std::string bad : {std::string(""), good + "\textra", good.substr(0, good.size() - 1) + "2",
                            "x" + good.substr(good.find('\t'))}) {
        EXPECT_FALSE(KeyValueHistory::Decode(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace pushfold
