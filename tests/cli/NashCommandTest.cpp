/*
 * Runs the built program's nash command and checks its push and call ranges as JSON, as a text
 * grid, and as one-line refusals of bad arguments. Each test goes through RunNash, which puts the
 * command name first. Solved ranges are checked by bounds and by a few certain hands rather than
 * by exact figures, so small numeric changes in the solver do not break the tests.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace pushfold {
namespace {

test::ProgramResult RunNash(std::vector<std::string> args) {
    args.insert(args.begin(), "nash");
    return test::RunProgram(PUSHFOLD_CLI, args);
}

// Each range object names all 169 classes with a frequency from 0 to 1.
void ExpectRange(const nlohmann::json& range) {
    // Fatal only for this helper: the calling test carries on after it returns. The 169 classes
    // are 13 pairs, 78 suited and 78 offsuit hands.
    ASSERT_TRUE(range.is_object());
    EXPECT_EQ(range.size(), 169u);
    for (const auto& [hand, frequency] : range.items()) {
        ASSERT_TRUE(frequency.is_number()) << hand;
        EXPECT_GE(frequency.get<double>(), 0) << hand;
        EXPECT_LE(frequency.get<double>(), 1) << hand;
    }
}

TEST(NashCommand, HeadsUpJsonIsOneObjectOnOneLine) {
    const test::ProgramResult result = RunNash({"--heads-up", "--stack", "10", "--ante", "0.1", "--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The only newline is the final one, so a script can read the answer as a single line.
    ASSERT_EQ(result.out.find('\n'), result.out.size() - 1);
    const nlohmann::json json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json["seat"], "SB");
    EXPECT_EQ(json["stack"], 10);
    EXPECT_EQ(json["ante"], 0.1);
    EXPECT_EQ(json["payout"], "chip");
    ExpectRange(json["push"]);
    ExpectRange(json["call"]);
    // Anchors that hold whatever the solver's rounding: aces always push and call, and 72o is
    // never pushed at this depth.
    EXPECT_EQ(json["push"]["AA"], 1);
    EXPECT_EQ(json["push"]["72o"], 0);
    EXPECT_EQ(json["call"]["AA"], 1);
    // Shares are fractions, not percentages. The bounds say that the small blind pushes more than
    // half its hands but under three quarters, and that the big blind calls with fewer than are
    // pushed.
    EXPECT_GT(json["share"].get<double>(), 0.5);
    EXPECT_LT(json["share"].get<double>(), 0.75);
    EXPECT_LT(json["callShare"].get<double>(), json["share"].get<double>());
    EXPECT_LT(json["exploitability"].get<double>(), 0.001);
}

TEST(NashCommand, SmallBlindAtNineSeatsWithTheCallOfTheBigBlind) {
    // Without --heads-up, the seat has to be named, and --call chooses whose calling range is
    // printed. The limit on exploitability is twice the heads-up one.
    const test::ProgramResult result = RunNash(
        {"--seat", "SB", "--stack", "8", "--ante", "0.125", "--payout", "bubble", "--call", "BB", "--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    const nlohmann::json json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json["seat"], "SB");
    EXPECT_EQ(json["payout"], "bubble");
    EXPECT_EQ(json["caller"], "BB");
    ExpectRange(json["call"]);
    EXPECT_LT(json["exploitability"].get<double>(), 0.002);
}

TEST(NashCommand, TextShowsTheGridAndTheRangeLine) {
    const test::ProgramResult result = RunNash({"--heads-up", "--stack", "20", "--call", "BB"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Ante and payout were not given, so this line also pins their defaults: 0 BB and chip.
    EXPECT_NE(result.out.find("SB first in, 20 BB each before posting, ante 0 BB, payout chip\n"),
              std::string::npos);
    EXPECT_NE(result.out.find("push "), std::string::npos);
    EXPECT_NE(result.out.find("% of hands: 22+, A2s+, "), std::string::npos);
    // Matches the column heads together with the start of the first row, so a shift in the grid's
    // alignment fails the test. The grid shows percentages where JSON has fractions from 0 to 1.
    EXPECT_NE(result.out.find("       A   K   Q   J   T   9   8   7   6   5   4   3   2\n   A 100 100"),
              std::string::npos);
    EXPECT_NE(result.out.find("call BB "), std::string::npos);
    EXPECT_NE(result.out.find("exploitability "), std::string::npos);
}

TEST(NashCommand, BadCommandLinesFailWithOneLine) {
    // Some of these are well-formed but make no sense at the table: the big blind cannot be first
    // in, UTG has already acted when CO pushes and so cannot call, nobody calls their own push,
    // and heads-up play has no button seat apart from the blinds.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"--seat", "UTG"},
        {"--stack", "10"},
        {"--seat", "BB", "--stack", "10"},
        {"--seat", "LJ", "--stack", "10"},
        {"--seat", "UTG", "--stack", "ten"},
        {"--seat", "UTG", "--stack", "0.5"},
        {"--seat", "UTG", "--stack", "10", "--ante", "1"},
        {"--seat", "UTG", "--stack", "10", "--payout", "icm"},
        {"--seat", "CO", "--stack", "10", "--call", "UTG"},
        {"--seat", "CO", "--stack", "10", "--call", "CO"},
        {"--heads-up", "--seat", "BTN", "--stack", "10"},
        {"--seat", "UTG", "--stack", "10", "--stack", "12"},
        {"--seat", "UTG", "--stack"},
        {"--seat", "UTG", "--stack", "10", "--fast"},
    };
    for (const auto& args : bad) {
        const test::ProgramResult result = RunNash(args);
        EXPECT_EQ(result.status, 2) << testing::PrintToString(args);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.starts_with("error: nash: ")) << result.err;
        // Just one newline, at the very end; the prefix check above has already ruled out empty
        // text.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    }
}

}  // namespace
}  // namespace pushfold
