// pushfold-cli nash: the push-or-fold equilibrium of one spot, as a grid, a
// line of range notation and, for scripts, one JSON object on one line.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "app/cli/Commands.h"
#include "gametheory/HandRange.h"
#include "gametheory/PushFoldSolver.h"

namespace pushfold::cli {

namespace {

using namespace gametheory;

constexpr const char* kUsage =
    "usage: nash (--seat SEAT | --heads-up) --stack BB [--ante BB] [--payout chip|final|bubble|satellite] "
    "[--call SEAT] [--json]";

struct NashError {
    std::string message;
};

double ParseNumber(std::string_view option, const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        throw NashError{std::string(option) + " needs a number of big blinds, got \"" + text + "\""};
    }
    return value;
}

// Frequencies and other fractions, short: 1, 0, 0.4731.
std::string Fraction(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    std::string text = buffer;
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

std::string Number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.10g", value);
    return buffer;
}

std::string JsonRange(const ClassFrequencies& range) {
    std::string text = "{";
    for (int c = 0; c < kClassCount; ++c) {
        if (c > 0) {
            text += ',';
        }
        text += '"' + ClassName(c) + "\":" + Fraction(range[static_cast<size_t>(c)]);
    }
    return text + '}';
}

// The 13 x 13 grid, aces first, suited above the diagonal: per cent of the
// time each class is played, "." for never.
void PrintGrid(const ClassFrequencies& range) {
    std::printf("    ");
    for (int col = 0; col < 13; ++col) {
        std::printf("%4c", RankLetter(12 - col));
    }
    std::printf("\n");
    for (int row = 0; row < 13; ++row) {
        std::printf("%4c", RankLetter(12 - row));
        for (int col = 0; col < 13; ++col) {
            const double frequency = range[static_cast<size_t>(ClassAt(row, col))];
            const long percent = std::lround(frequency * 100);
            if (percent == 0) {
                std::printf("%4s", ".");
            } else {
                std::printf("%4ld", percent);
            }
        }
        std::printf("\n");
    }
}

void PrintRange(const char* label, const ClassFrequencies& range) {
    std::printf("%s %.1f%% of hands: %s\n", label, RangeShare(range) * 100, FormatRange(range).c_str());
    PrintGrid(range);
}

}  // namespace

int Nash(Args args) {
    try {
        std::optional<std::string> seatName, callName, stackText, anteText, payoutName;
        bool headsUp = false;
        bool json = false;
        for (size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            if (arg == "--heads-up" || arg == "--json") {
                bool& flag = arg == "--json" ? json : headsUp;
                if (flag) {
                    throw NashError{arg + " given twice"};
                }
                flag = true;
                continue;
            }
            std::optional<std::string>* slot = arg == "--seat"     ? &seatName
                                               : arg == "--call"   ? &callName
                                               : arg == "--stack"  ? &stackText
                                               : arg == "--ante"   ? &anteText
                                               : arg == "--payout" ? &payoutName
                                                                   : nullptr;
            if (slot == nullptr) {
                throw NashError{"unexpected \"" + arg + "\"; " + kUsage};
            }
            if (slot->has_value()) {
                throw NashError{arg + " given twice"};
            }
            if (i + 1 >= args.size()) {
                throw NashError{arg + " needs a value"};
            }
            *slot = args[++i];
        }
        if (!stackText) {
            throw NashError{std::string("give the stack, --stack BB; ") + kUsage};
        }
        PushFoldSpot spot;
        spot.stack = ParseNumber("--stack", *stackText);
        spot.ante = anteText ? ParseNumber("--ante", *anteText) : 0;
        if (payoutName) {
            const auto payout = ParsePayout(*payoutName);
            if (!payout) {
                throw NashError{"unknown payout \"" + *payoutName +
                                "\" (chip, final, bubble, satellite or wta)"};
            }
            spot.payout = *payout;
        }
        if (headsUp) {
            spot.players = 2;
            spot.pusher = 0;
            if (seatName && *seatName != "SB") {
                throw NashError{"heads-up the small blind pushes: --seat SB or no --seat"};
            }
            if (callName && *callName != "BB") {
                throw NashError{"heads-up the big blind calls: --call BB or no --call"};
            }
        } else {
            if (!seatName) {
                throw NashError{std::string("give the pusher's seat, --seat SEAT, or --heads-up; ") + kUsage};
            }
            const auto seat = FindSeat(kFullTable, *seatName);
            if (!seat) {
                throw NashError{"unknown seat \"" + *seatName +
                                "\" (UTG, UTG+1, UTG+2, MP, HJ, CO, BTN, SB)"};
            }
            spot.pusher = *seat;
        }
        int caller = headsUp ? 1 : 0;  // behind the pusher, 1 = next
        if (callName && !headsUp) {
            const auto seat = FindSeat(kFullTable, *callName);
            if (!seat || *seat <= spot.pusher) {
                throw NashError{"--call names a seat behind the pusher, got \"" + *callName + "\""};
            }
            caller = *seat - spot.pusher;
        }
        try {
            CheckSpot(spot);
        } catch (const SpotError& e) {
            throw NashError{e.what()};
        }

        const PushFoldSolution solution = SolvePushFold(spot);
        const std::string seat(SeatName(spot.players, spot.pusher));
        if (json) {
            std::string line = "{\"seat\":\"" + seat + "\",\"stack\":" + Number(spot.stack) +
                               ",\"ante\":" + Number(spot.ante) + ",\"payout\":\"" +
                               std::string(PayoutName(spot.payout)) +
                               "\",\"push\":" + JsonRange(solution.push) +
                               ",\"share\":" + Fraction(RangeShare(solution.push));
            if (caller > 0) {
                const ClassFrequencies& call = solution.CallRange(caller);
                line += ",\"caller\":\"" + std::string(SeatName(spot.players, spot.pusher + caller)) +
                        "\",\"call\":" + JsonRange(call) + ",\"callShare\":" + Fraction(RangeShare(call));
            }
            line += ",\"exploitability\":" + Fraction(solution.Exploitability()) +
                    ",\"truncation\":" + Fraction(solution.truncation) + "}";
            std::printf("%s\n", line.c_str());
            return 0;
        }
        std::printf("%s first in, %s BB each before posting, ante %s BB, payout %s\n", seat.c_str(),
                    Number(spot.stack).c_str(), Number(spot.ante).c_str(),
                    std::string(PayoutName(spot.payout)).c_str());
        PrintRange("push", solution.push);
        if (caller > 0) {
            const std::string callSeat(SeatName(spot.players, spot.pusher + caller));
            PrintRange(("call " + callSeat).c_str(), solution.CallRange(caller));
            if (solution.CallRange(caller, 1) != ClassFrequencies{} || caller > 1) {
                PrintRange(("overcall " + callSeat).c_str(), solution.CallRange(caller, 1));
            }
        }
        std::printf("exploitability %s BB a hand (", Fraction(solution.Exploitability()).c_str());
        for (size_t player = 0; player < solution.exploitability.size(); ++player) {
            std::printf("%s%s %s", player > 0 ? ", " : "",
                        std::string(SeatName(spot.players, spot.pusher + static_cast<int>(player))).c_str(),
                        Fraction(solution.exploitability[player]).c_str());
        }
        std::printf(")\n");
        if (solution.maxCallers < spot.Behind()) {
            std::printf("callers modelled %d; one more would have called on %.2f%% of pushes\n",
                        solution.maxCallers, solution.truncation * 100);
        }
        return 0;
    } catch (const NashError& e) {
        return Fail("nash: " + e.message);
    }
}

}  // namespace pushfold::cli
