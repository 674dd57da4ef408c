// The training commands: the push-or-fold verdict, chip texts, question lists
// and the chart, on the same code as the app. Output lines are read by other
// programs: keep them stable.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "app/cli/Commands.h"
#include "text/FloatText.h"
#include "platform/Random.h"
#include "training/PowerNumberChart.h"
#include "training/PushFoldRule.h"
#include "training/Setting.h"

namespace pushfold::cli {

namespace {

// Thrown for a bad command line; the caller turns it into one "error:" line.
struct UsageError {
    std::string message;
};

template <typename Int>
Int ParseWhole(std::string_view what, const std::string& text) {
    Int value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        throw UsageError{std::string(what) + " is out of range: \"" + text + "\""};
    }
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        throw UsageError{std::string(what) + " needs a whole number, got \"" + text + "\""};
    }
    return value;
}

// Positional arguments and "--name value" or "--flag" options, each allowed once.
struct CommandLine {
    std::vector<std::string> positional;
    std::map<std::string, std::string, std::less<>> values;
    std::set<std::string, std::less<>> flags;

    CommandLine(std::string_view command, Args args, const std::set<std::string_view>& valueOptions,
                const std::set<std::string_view>& flagOptions) {
        for (size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            if (!arg.starts_with("--")) {
                positional.push_back(arg);
                continue;
            }
            if (values.contains(arg) || flags.contains(arg)) {
                throw UsageError{std::string(command) + ": " + arg + " given twice"};
            }
            if (flagOptions.contains(arg)) {
                flags.insert(arg);
            } else if (valueOptions.contains(arg)) {
                if (i + 1 >= args.size()) {
                    throw UsageError{std::string(command) + ": " + arg + " needs a value"};
                }
                values[arg] = args[++i];
            } else {
                throw UsageError{std::string(command) + ": unknown option " + arg};
            }
        }
    }

    void ExpectPositional(std::string_view command, size_t count, std::string_view what) const {
        if (positional.size() < count) {
            throw UsageError{std::string(command) + ": missing " + std::string(what)};
        }
        if (positional.size() > count) {
            throw UsageError{std::string(command) + ": unexpected argument \"" + positional[count] + "\""};
        }
    }

    template <typename Int>
    Int Required(std::string_view command, std::string_view option) const {
        auto found = values.find(option);
        if (found == values.end()) {
            throw UsageError{std::string(command) + ": missing " + std::string(option)};
        }
        return ParseWhole<Int>(std::string(command) + ": " + std::string(option), found->second);
    }

    template <typename Int>
    std::optional<Int> Optional(std::string_view command, std::string_view option) const {
        if (!values.contains(option)) {
            return std::nullopt;
        }
        return Required<Int>(command, option);
    }
};

template <typename Body>
int Run(Body body) {
    try {
        return body();
    } catch (const UsageError& error) {
        return Fail(error.message);
    }
}

}  // namespace

int Judge(Args args) {
    return Run([&] {
        CommandLine line("judge", args, {"--stack", "--pot", "--middle", "--behind"}, {"--json"});
        if (line.positional.size() > 1) {
            std::string given;
            for (const std::string& word : line.positional) {
                given += (given.empty() ? "" : " ") + word;
            }
            throw UsageError{"judge: one hand is wanted, got \"" + given + "\"; hands are written AKs, AKo, 77"};
        }
        line.ExpectPositional("judge", 1, "HAND");
        const std::string& typed = line.positional[0];
        std::optional<std::string> hand = PowerNumberChart::NormalizeHandName(typed);
        if (!hand) {
            throw UsageError{"judge: unknown hand name \"" + typed + "\"; hands are written AKs, AKo, 77"};
        }
        if (line.values.contains("--pot") && line.values.contains("--middle")) {
            throw UsageError{"judge: --pot and --middle are one option; give one of them"};
        }
        const char* potOption = line.values.contains("--middle") ? "--middle" : "--pot";
        auto stack = line.Required<int32_t>("judge", "--stack");
        auto middle = line.Required<int32_t>("judge", potOption);
        auto behind = line.Required<int32_t>("judge", "--behind");
        if (stack < 0) {
            throw UsageError{"judge: --stack must not be negative"};
        }
        if (middle <= 0) {
            throw UsageError{std::string("judge: ") + potOption + " must be positive"};
        }
        // Nine seats: the hero has one to eight players still to act.
        if (behind < 1 || behind > 8) {
            throw UsageError{"judge: --behind is the players still to act, 1 to 8; got " + std::to_string(behind)};
        }
        const int32_t power = Setting::powerNumber.at(*hand);
        float mPoint = PushFoldRule::MPoint(stack, middle);
        float activeMPoint = PushFoldRule::ActiveMPoint(mPoint, behind);
        const std::string_view verdict = PushFoldRule::VerdictName(PushFoldRule::GetVerdict(*hand, activeMPoint));
        if (line.flags.contains("--json")) {
            std::printf("{\"hand\":\"%s\",\"mpoint\":%s,\"effective\":%s,\"power\":%d,\"verdict\":\"%s\"}\n",
                        hand->c_str(), FloatToText(mPoint).c_str(), FloatToText(activeMPoint).c_str(), power,
                        verdict.data());
            return 0;
        }
        std::printf("mpoint %s\n", FloatToText(mPoint).c_str());
        std::printf("effective %s\n", FloatToText(activeMPoint).c_str());
        std::printf("power %s\n", PowerNumberChart::PlainPower(power).c_str());
        std::printf("verdict %s\n", verdict.data());
        return 0;
    });
}

int Chips(Args args) {
    return Run([&] {
        CommandLine line("chips", args, {}, {"--chips"});
        line.ExpectPositional("chips", 1, "AMOUNT");
        auto amount = ParseWhole<int32_t>("chips: AMOUNT", line.positional[0]);
        if (amount < 0) {
            throw UsageError{"chips: AMOUNT must not be negative, got \"" + line.positional[0] + "\""};
        }
        Setting setting;
        setting.chipViewBBMode = !line.flags.contains("--chips");
        std::printf("%s\n", setting.GetChipCountString(amount).c_str());
        return 0;
    });
}

int Questions(Args args) {
    return Run([&] {
        CommandLine line("questions", args, {"--seed"}, {});
        line.ExpectPositional("questions", 1, "THRESHOLD");
        auto threshold = ParseWhole<int32_t>("questions: THRESHOLD", line.positional[0]);
        if (threshold < 0) {
            throw UsageError{"questions: THRESHOLD must not be negative, got \"" + line.positional[0] + "\""};
        }
        // Up to 2^63 - 1, a range every caller's integers hold.
        if (auto seed = line.Optional<int64_t>("questions", "--seed")) {
            if (*seed < 0) {
                throw UsageError{"questions: --seed must be from 0 to 9223372036854775807"};
            }
            Random::Seed(static_cast<uint64_t>(*seed));
        }
        for (const Question& question : Setting::GetQuestionList(threshold)) {
            std::printf("%s %s\n", question.handName.c_str(), question.allIn ? "true" : "false");
        }
        return 0;
    });
}

int Chart(Args args) {
    return Run([&] {
        CommandLine line("chart", args, {}, {"--json"});
        line.ExpectPositional("chart", 0, "");
        const bool json = line.flags.contains("--json");
        for (int32_t row = 0; row < PowerNumberChart::kSide; ++row) {
            std::string text = json ? (row == 0 ? "[[" : " [") : "";
            for (int32_t column = 0; column < PowerNumberChart::kSide; ++column) {
                if (column > 0) {
                    text += json ? "," : " ";
                }
                const int32_t power = Setting::powerNumber.Cell(row, column).power;
                text += json ? std::to_string(power) : PowerNumberChart::PlainPower(power);
            }
            if (json) {
                text += row + 1 < PowerNumberChart::kSide ? "]," : "]]";
            }
            std::printf("%s\n", text.c_str());
        }
        return 0;
    });
}

}  // namespace pushfold::cli
