/*
 * Runs the built command-line program's equity command and compares its exit status, standard
 * output and standard error with exact expectations. Each test goes through RunEquity, which puts
 * the command name in front of the arguments and starts the program. Good hands must give status 0
 * and exact counts; bad ones must give status 2, one line of error and no output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace pushfold {
namespace {

test::ProgramResult RunEquity(std::vector<std::string> args) {
    args.insert(args.begin(), "equity");
    return test::RunProgram(PUSHFOLD_CLI, args);
}

TEST(EquityCommand, CountsEveryBoard) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // Two known hands leave 48 cards, so there are C(48,5) = 1712304 boards; classes multiply that
    // by their pairs of holdings. A tie counts as half a win: (1388072 + 6538 / 2) / 1712304 =
    // 0.812555.
    const Case cases[] = {
        {{"AdAc", "KhKs", "--json"},
         "{\"hands\":[\"AdAc\",\"KhKs\"],\"boards\":1712304,\"wins\":[1388072,317694],\"ties\":6538,"
         "\"equity\":[0.812555,0.187445]}\n"},
        // Classes: every pair of holdings, 4 x 12 boards' worth.
        {{"--json", "72s", "86o"},
         "{\"hands\":[\"72s\",\"86o\"],\"boards\":82190592,\"wins\":[29100564,49156752],\"ties\":3933276,"
         "\"equity\":[0.377990,0.622010]}\n"},
        // A hand against a class: the 9 holdings of AKo without the As.
        {{"AsQd", "AKo", "--json"},
         "{\"hands\":[\"AsQd\",\"AKo\"],\"boards\":15410736,\"wins\":[3586067,11104631],\"ties\":720038,"
         "\"equity\":[0.256061,0.743939]}\n"},
        {{"AdAc", "KhKs"},
         "boards 1712304\n"
         "AdAc wins 1388072 ties 6538 losses 317694 equity 0.812555\n"
         "KhKs wins 317694 ties 6538 losses 1388072 equity 0.187445\n"
         "ties 6538\n"},
    };
    for (const Case& c : cases) {
        const auto result = RunEquity(c.args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.out) << c.args[0];
        EXPECT_EQ(result.err, "");
    }
}

TEST(EquityCommand, ThreeHandsShareTies) {
    const auto result = RunEquity({"AsAd", "KsKd", "QsQd", "--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Boards of 46 cards; the equities add up to one.
    EXPECT_EQ(result.out.rfind("{\"hands\":[\"AsAd\",\"KsKd\",\"QsQd\"],\"boards\":1370754,\"wins\":[", 0),
              0u)
        << result.out;
    const auto equity = result.out.find("\"equity\":[");
    ASSERT_NE(equity, std::string::npos);
    double a = 0, b = 0, c = 0;
    ASSERT_EQ(std::sscanf(result.out.c_str() + equity, "\"equity\":[%lf,%lf,%lf]}", &a, &b, &c), 3);
    // Each equity is printed to six decimals and so may be off by 0.0000005; three of them stay
    // within 0.0000015.
    EXPECT_NEAR(a + b + c, 1.0, 2e-6);
    EXPECT_GT(a, b);
    EXPECT_GT(b, c);
}

TEST(EquityCommand, RefusesBadHandsInOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // The texts are only the start of each message. The last two cases parse well but need more
    // than four aces.
    const Case cases[] = {
        {{"AsKd"}, "error: equity: give two or three hands, got 1;"},
        {{"AsKd", "QQ", "JJ", "TT"}, "error: equity: give two or three hands, got 4;"},
        {{"AsKd", "KA"}, "error: equity: malformed hand \"KA\""},
        {{"AsKx", "QQ"}, "error: equity: malformed hand \"AsKx\""},
        {{"AsKd", "AsQh"}, "error: equity: card \"As\" given twice"},
        {{"AsKd", "QQ", "--csv"}, "error: equity: unknown option \"--csv\""},
        {{"AA", "AA", "AA"}, "error: equity: these hands cannot be dealt together"},
        {{"AsAh", "AdAc", "AA"}, "error: equity: these hands cannot be dealt together"},
    };
    for (const Case& c : cases) {
        const auto result = RunEquity(c.args);
        EXPECT_EQ(result.status, 2) << c.args[0];
        EXPECT_EQ(result.err.rfind(c.err, 0), 0u) << result.err;
        // The first newline is also the last character, so there is just one line. Empty text
        // would pass this too, which the prefix check above rules out.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

}  // namespace
}  // namespace pushfold
