// Runs the built pushfold-cli for its evaluator commands. Skipped when the
// binary has not been built in this build tree.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace pushfold {
namespace {

struct CliRun {
    int status = -1;
    std::string output;  // stdout and stderr together
};

class EvalCli : public ::testing::Test {
protected:
    void SetUp() override {
        // The test program lives in <build>/tests/ when the variable is not passed on.
        const char* binaryDir = std::getenv("PUSHFOLD_BINARY_DIR");
        std::error_code error;
        const std::filesystem::path buildDir =
            binaryDir != nullptr
                ? std::filesystem::path(binaryDir)
                : std::filesystem::read_symlink("/proc/self/exe", error).parent_path().parent_path();
        binary_ = buildDir / "src/app/pushfold-cli";
        if (!std::filesystem::exists(binary_)) {
            GTEST_SKIP() << "pushfold-cli not built at " << binary_;
        }
    }

    CliRun Execute(const std::string& args) const {
        CliRun run;
        std::string command = "'";  // appended piecewise: g++ 12 warns wrongly on the chained form
        command.append(binary_.string()).append("' ").append(args).append(" 2>&1");
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return run;
        }
        char buffer[256];
        while (size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) {
            run.output.append(buffer, read);
        }
        const int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    std::filesystem::path binary_;
};

TEST_F(EvalCli, PrintsCategoryStrengthAndDraws) {
    struct Case {
        const char* args;
        const char* output;
    };
    const Case cases[] = {
        {"eval Ah 2c 3d 4s 5h", "category 4 straight\nstrength 400010000\n"},
        {"eval As Ks 9s 5s 2s Kd", "category 5 flush\nstrength 500006280\n"},
        {"eval As Ad Kc Kh Ks", "category 6 full house\nstrength 601300140\n"},
        {"draws --hand 9h 8h --board 7c 6d 2h",
         "straight-draw 2\nflush-draw false\nnuts false\n"
         "found an open-ended straight draw (2 ranks complete it); the hand is not the nuts\n"},
        {"draws --board Qs 7s 2d 3s --hand As Ks",
         "straight-draw 0\nflush-draw true\nnuts true\nfound a flush draw; the hand is the nuts\n"},
        {"draws --hand 9h 7h --board Tc Jd 2c",
         "straight-draw 1\nflush-draw false\nnuts false\n"
         "found a gutshot straight draw (one rank completes it); the hand is not the nuts\n"},
        {"draws --hand 2h 7c --board Tc Jd 4s",
         "straight-draw 0\nflush-draw false\nnuts false\nfound no straight or flush draw; the hand is not the nuts\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = Execute(c.args);
        EXPECT_EQ(run.status, 0) << c.args;
        EXPECT_EQ(run.output, c.output) << c.args;
    }
}

TEST_F(EvalCli, BadCardsAreErrors) {
    const char* const cases[] = {
        "eval",
        "eval As Kx",
        "eval As Kd As",
        "draws --hand 9h 8h --board 7c 6d 9h",
        "draws --hand 9h --board 7c 6d 2h",
        "draws --hand 9h 8h --board 7c 6d",
        "draws --hand 9h 8h --board 7c 6d 2h --deck",
    };
    for (const char* args : cases) {
        const CliRun run = Execute(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_EQ(run.output.rfind("error: ", 0), 0u) << args << ": " << run.output;
    }
}

}  // namespace
}  // namespace pushfold
