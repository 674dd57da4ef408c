#include <gtest/gtest.h>

#include <string>

#include "platform/HistoryStore.h"
#include "platform/MemoryHistory.h"
#include "support/HistoryRows.h"

namespace pushfold {
namespace {

using test::SampleRow;

// Each field out of what the games write, and what the problem names.
TEST(HistoryRow, ARowIsCheckedFieldByField) {
    EXPECT_EQ(HistoryRowProblem(SampleRow(0)), "");
    const struct {
        const char* what;
        void (*change)(HistoryRow&);
        const char* named;
    } cases[] = {
        {"negative time", [](HistoryRow& r) { r.time = -1; }, "time -1"},
        {"past year 9999", [](HistoryRow& r) { r.time = 253402300800; }, "time"},
        {"unknown drill", [](HistoryRow& r) { r.drill = "quiz"; }, "drill \"quiz\""},
        {"unknown position", [](HistoryRow& r) { r.position = "XYZ"; }, "position \"XYZ\""},
        {"empty position", [](HistoryRow& r) { r.position = ""; }, "position \"\""},
        {"escapes in a position", [](HistoryRow& r) { r.position = "\x1b[2J"; }, "position \"\\x1b[2J\""},
        {"bad UTF-8", [](HistoryRow& r) { r.position = "U\xffG"; }, "position \"U\\xffG\""},
        {"nine behind", [](HistoryRow& r) { r.behind = 9; }, "players behind 9"},
        {"negative stack", [](HistoryRow& r) { r.stackTenths = -30; }, "stack -30"},
        {"no pot", [](HistoryRow& r) { r.potTenths = 0; }, "pot 0"},
        {"negative M", [](HistoryRow& r) { r.mHundredths = -333; }, "M point -333"},
        {"negative effective M", [](HistoryRow& r) { r.effectiveMHundredths = -1; }, "effective M -1"},
        {"unknown hand", [](HistoryRow& r) { r.hand = "ZZ"; }, "hand \"ZZ\""},
        {"ranks out of order", [](HistoryRow& r) { r.hand = "9Ko"; }, "hand"},
        {"a pair with a suffix", [](HistoryRow& r) { r.hand = "AAs"; }, "hand"},
        {"no suffix", [](HistoryRow& r) { r.hand = "K9"; }, "hand"},
        {"a long hand", [](HistoryRow& r) { r.hand = std::string(1000000, 'A'); }, "hand"},
        {"power past infinity", [](HistoryRow& r) { r.power = 1000; }, "power 1000"},
        {"unknown answer", [](HistoryRow& r) { r.answer = "call"; }, "answer \"call\""},
    };
    for (const auto& c : cases) {
        HistoryRow row = SampleRow(0);
        c.change(row);
        const std::string problem = HistoryRowProblem(row);
        EXPECT_NE(problem.find(c.named), std::string::npos) << c.what << ": " << problem;
        EXPECT_LT(problem.size(), 100u) << c.what;
    }
    // A call spot names both seats and answers call or fold.
    const struct {
        const char* position;
        const char* answer;
        const char* drill;
        const char* named;  // empty: the row is fine
    } facing[] = {
        {"BB vs UTG", "call", "call", ""},
        {"SB vs BTN", "fold", "call", ""},
        {"BB vs SB", "call", "mistakes", ""},
        {"BB vs UTG", "allin", "call", "answer \"allin\""},
        {"BB", "call", "call", "position of a call spot \"BB\""},
        {"UTG vs BB", "call", "call", "position \"UTG vs BB\""},
        {"BB vs BB", "call", "call", "position \"BB vs BB\""},
        {"BB vs XYZ", "call", "call", "position \"BB vs XYZ\""},
        {"BBvsUTG", "call", "call", "position \"BBvsUTG\""},
    };
    for (const auto& c : facing) {
        HistoryRow row = test::CallRow(0);
        row.position = c.position;
        row.answer = c.answer;
        row.drill = c.drill;
        const std::string problem = HistoryRowProblem(row);
        if (*c.named == '\0') {
            EXPECT_EQ(problem, "") << c.position << " " << c.answer;
        } else {
            EXPECT_NE(problem.find(c.named), std::string::npos) << c.position << ": " << problem;
        }
    }
    for (const char* hand : {"AA", "22", "AKs", "AKo", "32o", "T9s"}) {
        HistoryRow row = SampleRow(0);
        row.hand = hand;
        EXPECT_EQ(HistoryRowProblem(row), "") << hand;
    }
}

// Rows skipped by a read: one line each for the first few, one for the rest.
TEST(HistoryRow, ManySkippedRowsLogAFewLinesAndACount) {
    MemoryHistory history;
    HistoryRow bad = SampleRow(0);
    bad.position = "XYZ";
    for (int i = 0; i < 100; ++i) {
        history.Append(bad);
    }
    history.Append(SampleRow(1));
    Log::ClearCaptured();
    EXPECT_EQ(history.ForEach([](const HistoryRow&) {}), 100u);
    const auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), SkippedRows::kLogged + 1);
    EXPECT_NE(lines.front().text.find("hand 1"), std::string::npos) << lines.front().text;
    EXPECT_NE(lines.back().text.find("80 more"), std::string::npos) << lines.back().text;
}

}  // namespace
}  // namespace pushfold
