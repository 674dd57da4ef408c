#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace pushfold {
namespace {

using Result = test::ProgramResult;

Result RunCli(const std::vector<std::string>& args) {
    return test::RunProgram(PUSHFOLD_CLI, args);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(TrainingCommands, Judge) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const Case cases[] = {
        {{"KTo", "--stack", "10000", "--middle", "2400", "--behind", "3"},
         "mpoint 4.16\neffective 12.48\npower 19\nverdict allin\n"},
        {{"Q9o", "--behind", "3", "--middle", "2400", "--stack", "10000"},  // options in any order
         "mpoint 4.16\neffective 12.48\npower 9\nverdict fold\n"},
        {{"A2o", "--stack", "12000", "--middle", "2400", "--behind", "3"},  // equality is an all-in
         "mpoint 5\neffective 15\npower 15\nverdict allin\n"},
        // No power number: "-" in text, as on the chart.
        {{"72o", "--stack", "23999", "--middle", "2400", "--behind", "1"},
         "mpoint 9.99\neffective 9.99\npower -\nverdict fold\n"},
        {{"KTs", "--stack", "10000", "--middle", "2400", "--behind", "8"},
         "mpoint 4.16\neffective 33.28\npower 66\nverdict allin\n"},
        // Power ∞ is always an all-in, far past an effective M of 999.
        {{"AA", "--stack", "1000000", "--middle", "100", "--behind", "8"},
         "mpoint 10000\neffective 80000\npower inf\nverdict allin\n"},
        {{"KJs", "--stack", "1000000", "--middle", "100", "--behind", "8"},
         "mpoint 10000\neffective 80000\npower 75\nverdict fold\n"},
        // Hands as people type them: any case, 10 for T; --pot beside --middle.
        {{"kto", "--stack", "10000", "--pot", "2400", "--behind", "3"},
         "mpoint 4.16\neffective 12.48\npower 19\nverdict allin\n"},
        {{"K10O", "--stack", "10000", "--pot", "2400", "--behind", "3"},
         "mpoint 4.16\neffective 12.48\npower 19\nverdict allin\n"},
        {{"1010", "--stack", "10000", "--pot", "2400", "--behind", "1"},
         "mpoint 4.16\neffective 4.16\npower inf\nverdict allin\n"},
        // JSON keeps the numbers, 999 for ∞.
        {{"aa", "--stack", "10000", "--pot", "2400", "--behind", "1", "--json"},
         "{\"hand\":\"AA\",\"mpoint\":4.16,\"effective\":4.16,\"power\":999,\"verdict\":\"allin\"}\n"},
        {{"72o", "--stack", "10000", "--pot", "2400", "--behind", "8", "--json"},
         "{\"hand\":\"72o\",\"mpoint\":4.16,\"effective\":33.28,\"power\":0,\"verdict\":\"fold\"}\n"},
    };
    for (const Case& c : cases) {
        Result result = RunCli([&] {
            std::vector<std::string> args = {"judge"};
            args.insert(args.end(), c.args.begin(), c.args.end());
            return args;
        }());
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.expected) << c.args[0];
        EXPECT_EQ(result.err, "");
    }
}

TEST(TrainingCommands, Chips) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const Case cases[] = {
        {{"chips", "10549"}, "10.5BB\n"},          {{"chips", "10549", "--chips"}, "10,549\n"},
        {{"chips", "--chips", "1050"}, "1,050\n"}, {{"chips", "1050"}, "1BB\n"},
        {{"chips", "0", "--chips"}, "0\n"},
    };
    for (const Case& c : cases) {
        Result result = RunCli(c.args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.expected) << c.args[1];
    }
}

TEST(TrainingCommands, QuestionsAreRepeatableWithASeed) {
    Result first = RunCli({"questions", "12", "--seed", "42"});
    Result again = RunCli({"questions", "12", "--seed", "42"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, again.out);
    std::vector<std::string> lines = Lines(first.out);
    ASSERT_EQ(lines.size(), 88u);  // 68 all-in questions, 20 folds
    EXPECT_TRUE(lines.front().ends_with(" true"));
    EXPECT_TRUE(lines.back().ends_with(" false"));
    EXPECT_EQ(lines[67].substr(lines[67].find(' ')), " true");
    EXPECT_EQ(lines[68].substr(lines[68].find(' ')), " false");

    Result all = RunCli({"questions", "0"});
    EXPECT_EQ(Lines(all.out).size(), 169u);
    Result deep = RunCli({"questions", "1000", "--seed", "1"});
    std::vector<std::string> deepLines = Lines(deep.out);
    ASSERT_EQ(deepLines.size(), 33u);  // the 13 infinite hands, then 20 folds
    EXPECT_TRUE(deepLines[12].ends_with(" true"));
    EXPECT_TRUE(deepLines[13].ends_with(" false"));
}

TEST(TrainingCommands, ChartIsTheGridRowByRow) {
    Result result = RunCli({"chart"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "inf inf inf inf inf 50 37 32 28 31 27 26 24");
    EXPECT_EQ(lines[12], "15 7 4 3 - - - - - - - - 28");

    Result json = RunCli({"chart", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    lines = Lines(json.out);
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "[[999,999,999,999,999,50,37,32,28,31,27,26,24],");
    EXPECT_EQ(lines[12], " [15,7,4,3,0,0,0,0,0,0,0,0,28]]");
}

TEST(TrainingCommands, OutputThatCannotBeWrittenIsAnError) {
    const std::vector<std::vector<std::string>> cases = {
        {"chart"},
        {"judge", "KTo", "--stack", "10000", "--middle", "2400", "--behind", "3"},
        {"--help"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0]);
        Result result = test::RunProgram(PUSHFOLD_CLI, args, "", "", "/dev/full");
        EXPECT_NE(result.status, 0);
        EXPECT_EQ(Lines(result.err).size(), 1u) << result.err;
        EXPECT_TRUE(result.err.starts_with("error: cannot write to standard output")) << result.err;
    }
}

// As the app's: --help (or -h) wins wherever it stands, then --version;
// both print on standard output and exit 0.
TEST(TrainingCommands, HelpAndVersion) {
    struct Case {
        std::vector<std::string> args;
        const char* outStart;
    };
    for (const Case& c :
         {Case{{"--help"}, "usage: pushfold-cli"}, Case{{"-h"}, "usage: pushfold-cli"},
          Case{{"judge", "--help"}, "usage: pushfold-cli judge HAND"},
          Case{{"draws", "-h"}, "usage: pushfold-cli draws --hand"},
          Case{{"--version", "--help"}, "usage: pushfold-cli"}, Case{{"--version"}, "pushfold-cli 0.1.0\n"},
          Case{{"chart", "--version"}, "pushfold-cli 0.1.0\n"}}) {
        Result result = RunCli(c.args);
        EXPECT_EQ(result.status, 0) << c.args.back() << result.err;
        EXPECT_EQ(result.out.rfind(c.outStart, 0), 0u) << result.out;
        EXPECT_EQ(result.err, "");
    }
    Result help = RunCli({"--help"});
    EXPECT_NE(help.out.find("judge HAND"), std::string::npos);
    EXPECT_NE(help.out.find("--version"), std::string::npos);
    EXPECT_EQ(RunCli({"--version"}).out, "pushfold-cli 0.1.0\n");
}

// An argument echoed in an error is cut to a line and shows no raw control
// byte, whatever it held.
TEST(TrainingCommands, ErrorsEchoBadInputCutAndEscaped) {
    const std::vector<std::vector<std::string>> cases = {
        {"chips", std::string(100 * 1024, '7') + "x"},  // the shell passes at most 128 KiB in all
        {"chips", "\x1b[2J\x1b]0;owned\x07"},
        {"judge", "\x1b[31mKTo", "--stack", "1", "--pot", "2", "--behind", "3"},
        {"questions", "12", "--seed", "\xff\xfe"},
        {"history", "--data-dir", "/nonexistent/\x1b[2J" + std::string(5000, 'd')},
    };
    for (const auto& args : cases) {
        Result result = RunCli(args);
        EXPECT_EQ(result.status, 2);
        std::vector<std::string> lines = Lines(result.err);
        ASSERT_EQ(lines.size(), 1u) << result.err.substr(0, 200);
        EXPECT_LT(lines[0].size(), 400u);
        EXPECT_EQ(lines[0].find('\x1b'), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].find('\x07'), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].find('\xff'), std::string::npos) << lines[0];
    }
}

// A hand the judge cannot read says how hands are written.
TEST(TrainingCommands, UnreadableHandsShowTheFormWanted) {
    const std::vector<std::vector<std::string>> cases = {
        {"TKo"}, {"Kh", "Td"}, {"AKx"}, {"AAs"}, {"K"},
    };
    for (const auto& hand : cases) {
        std::vector<std::string> args = {"judge"};
        args.insert(args.end(), hand.begin(), hand.end());
        args.insert(args.end(), {"--stack", "10000", "--pot", "2400", "--behind", "3"});
        Result result = RunCli(args);
        EXPECT_EQ(result.status, 2) << hand[0];
        EXPECT_NE(result.err.find("hands are written AKs, AKo, 77"), std::string::npos) << result.err;
    }
}

TEST(TrainingCommands, BadCommandLinesFailWithOneErrorLine) {
    const std::vector<std::vector<std::string>> cases = {
        {"judge", "XYo", "--stack", "10000", "--middle", "2400", "--behind", "3"},  // unknown hand
        {"judge", "KAs", "--stack", "10000", "--middle", "2400", "--behind", "3"},  // ranks out of order
        {"judge", "KTo", "--middle", "2400", "--behind", "3"},                      // missing --stack
        {"judge", "KTo", "--stack", "ten", "--middle", "2400", "--behind", "3"},    // not a number
        {"judge", "KTo", "--stack", "10000", "--middle", "2400", "--behind", "3x"},
        {"judge", "KTo", "--stack", "10000", "--middle", "0", "--behind", "3"},  // non-positive middle
        {"judge", "KTo", "--stack", "10000", "--middle", "-2400", "--behind", "3"},
        {"judge", "KTo", "--stack", "10000", "--middle", "2400", "--behind"},  // value missing
        {"judge", "KTo", "--stack", "10000", "--middle", "2400", "--behind", "-1"},
        {"judge", "KTo", "--stack", "10000", "--middle", "2400", "--behind", "0"},  // nobody behind
        {"judge", "KTo", "--stack", "10000", "--middle", "2400", "--behind", "9"},  // nine seats: 1 to 8
        {"judge", "KTo", "--stack", "10000", "--middle", "2400", "--pot", "2400", "--behind", "3"},
        {"judge", "KTo", "--stack", "99999999999", "--middle", "2400", "--behind", "3"},
        {"judge", "--stack", "10000", "--middle", "2400", "--behind", "3"},  // no hand
        {"judge", "KTo", "QQ", "--stack", "1", "--middle", "2400", "--behind", "3"},
        {"judge", "KTo", "--stack", "1", "--stack", "2", "--middle", "2400", "--behind", "3"},
        {"chips"},
        {"chips", "many"},
        {"chips", "100", "--bb"},
        {"questions"},
        {"questions", "1.5"},
        {"questions", "12", "--seed"},
        {"questions", "12", "--seed", "-1"},
        {"chart", "extra"},
        {"nonsense"},
        // Out of range: a negative amount, a negative threshold, a seed past 2^63 - 1.
        {"chips", "-5000"},
        {"chips", "-1"},
        {"questions", "-1"},
        {"questions", "12", "--seed", "9223372036854775808"},
        {"questions", "12", "--seed", "18446744073709551615"},
    };
    for (const auto& args : cases) {
        Result result = RunCli(args);
        std::string shown;
        for (const auto& arg : args) {
            shown += arg + " ";
        }
        EXPECT_EQ(result.status, 2) << shown;
        EXPECT_EQ(result.out, "") << shown;
        std::vector<std::string> lines = Lines(result.err);
        ASSERT_EQ(lines.size(), 1u) << shown << "\n" << result.err;
        EXPECT_TRUE(lines[0].starts_with("error: ")) << lines[0];
    }
}

}  // namespace
}  // namespace pushfold
