#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SqliteHistory.h"
#include "platform/SqliteStore.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace pushfold {
namespace {

test::ProgramResult RunCli(const std::vector<std::string>& args) {
    return test::RunProgram(PUSHFOLD_CLI, args);
}

TEST(HistoryCommand, PrintsEveryHandNewestLastAsCsvOrText) {
    test::TempDir dir;
    {
        auto store = SqliteStore::Open(dir.Path());
        auto history = SqliteHistory::Open(dir.Path());
        history->Append({1798190444, "single", "UTG", 8, 99, 24, 416, 3328, "K9o", 12, "allin", false});
        history->Append({1798190500, "mistakes", "BTN", 2, 150, 24, 625, 1250, "AA", 999, "allin", true});
    }
    auto csv = RunCli({"history", "--data-dir", dir.Path().string(), "--csv"});
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out,
              "time,drill,position,behind,stack_bb,pot_bb,m_point,effective_m,hand,power,answer,correct,saw_chart\n"
              "2026-12-25T09:20:44Z,single,UTG,8,9.9,2.4,4.16,33.28,K9o,12,allin,false,false\n"
              "2026-12-25T09:21:40Z,mistakes,BTN,2,15.0,2.4,6.25,12.5,AA,999,allin,true,false\n");
    auto text = RunCli({"--data-dir", dir.Path().string(), "history"});
    EXPECT_NE(text.status, 0);  // the command comes first
    text = RunCli({"history", "--data-dir", dir.Path().string()});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(
        text.out,
        "2026-12-25T09:20:44Z single UTG 8 behind 9.9BB pot 2.4BB M 4.16 eff 33.28 K9o power 12 allin wrong\n"
        "2026-12-25T09:21:40Z mistakes BTN 2 behind 15.0BB pot 2.4BB M 6.25 eff 12.5 AA power inf allin "
        "right\n");
}

TEST(HistoryCommand, AnEmptyFolderHasOnlyTheHeaderAndAMissingOneIsAnError) {
    test::TempDir dir;
    auto empty = RunCli({"history", "--csv", "--data-dir", dir.Path().string()});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out,
              "time,drill,position,behind,stack_bb,pot_bb,m_point,effective_m,hand,power,answer,correct,saw_chart\n");
    const std::vector<std::string> bad[] = {
        {"history", "--data-dir", (dir.Path() / "none").string()},
        {"history", "--data-dir"},
        {"history", "--csv", "--csv"},
        {"history", "extra"},
    };
    for (const auto& args : bad) {
        auto result = RunCli(args);
        EXPECT_EQ(result.status, 2) << args.back();
        EXPECT_TRUE(result.out.empty()) << args.back();
        EXPECT_EQ(result.err.rfind("error: history: ", 0), 0u) << result.err;
    }
}

}  // namespace
}  // namespace pushfold
