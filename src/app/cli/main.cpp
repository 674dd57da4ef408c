#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/Commands.h"
#include "platform/PrintableText.h"

namespace {

constexpr const char* kUsage =
    "usage: pushfold-cli COMMAND [ARGS] | --help | --version\n"
    "  judge HAND --stack CHIPS --pot CHIPS --behind N [--json]  push-or-fold verdict\n"
    "  chips AMOUNT [--chips]                               chip count as shown in the app\n"
    "  questions THRESHOLD [--seed N]                       the question list for an effective M\n"
    "  chart [--json]                                       the power-number chart, 13 x 13\n"
    "  eval CARD...                                         category and strength of a made hand\n"
    "  draws --hand CARD CARD --board CARD...               straight and flush draws, nuts\n"
    "  history [--data-dir DIR] [--csv]                     every judged hand, newest last\n"
    "  nash (--seat SEAT | --heads-up) --stack BB [--ante BB] [--payout chip|final|bubble|satellite]\n"
    "       [--call SEAT] [--json]                          the push-or-fold equilibrium of a spot\n"
    "  equity HAND HAND [HAND] [--json]                     exact all-in equity of two or three hands\n"
    "  --version                                            print the version\n"
    "  --help                                               print this help (after a command: its own)\n"
    "Hands are written AKs, AKo, 77; cards As, Td, 7c.\n";

}  // namespace

namespace pushfold::cli {

int Fail(const std::string& message) {
    // Arguments are echoed in it: one line, cut, with no byte a terminal acts on.
    std::fprintf(stderr, "error: %s\n", pushfold::PrintableLine(message, 300).c_str());
    return 2;
}

}  // namespace pushfold::cli

namespace {

// Output goes to stdout's buffer; a full disk or a closed pipe shows only
// when it is flushed, so a status of 0 is earned here.
int Finished(int status) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        const int why = errno;
        return pushfold::cli::Fail(std::string("cannot write to standard output (") + std::strerror(why) +
                                   ")");
    }
    return status;
}

int RunCommand(const std::vector<std::string>& args) {
    using namespace pushfold::cli;
    if (args.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // As in the app: help wherever it stands wins, then the version.
    auto given = [&args](std::initializer_list<std::string_view> names) {
        return std::any_of(args.begin(), args.end(), [names](const std::string& arg) {
            return std::find(names.begin(), names.end(), arg) != names.end();
        });
    };
    struct Entry {
        std::string_view name;
        int (*run)(Args);
        const char* usage;
    };
    static constexpr Entry kCommands[] = {
        {"judge", Judge,
         "usage: pushfold-cli judge HAND --stack CHIPS --pot CHIPS --behind N [--json]\n"
         "  HAND     a starting hand: AKs, AKo, 77 (any case; 10 for T)\n"
         "  --stack  the hero's stack in chips\n"
         "  --pot    the chips in the middle before anyone acts (also --middle)\n"
         "  --behind players still to act behind the hero, 1 to 8\n"
         "  --json   one JSON object; power 999 stands for infinity\n"
         "Prints the M point, the effective M point, the power number (- for none, inf) and the verdict.\n"},
        {"chips", Chips,
         "usage: pushfold-cli chips AMOUNT [--chips]\n"
         "  the chip count as the app shows it: in big blinds, or in chips with --chips\n"},
        {"questions", Questions,
         "usage: pushfold-cli questions THRESHOLD [--seed N]\n"
         "  the question list for an effective M point of THRESHOLD: hand and whether it is an all-in\n"},
        {"chart", Chart,
         "usage: pushfold-cli chart [--json]\n"
         "  the power-number chart, 13 x 13, rows and columns A to 2 (- for no power number, inf);\n"
         "  --json prints the numbers, 999 standing for infinity\n"},
        {"eval", Eval,
         "usage: pushfold-cli eval CARD...\n"
         "  the category (number and name) and strength of the best hand in the cards (As, Td, 7c)\n"},
        {"draws", Draws,
         "usage: pushfold-cli draws --hand CARD CARD --board CARD...\n"
         "  straight and flush draws and the nuts, for three to five board cards\n"},
        {"history", History,
         "usage: pushfold-cli history [--data-dir DIR] [--csv]\n"
         "  every judged hand of the data folder, newest last\n"},
        {"nash", Nash,
         "usage: pushfold-cli nash (--seat SEAT | --heads-up) --stack BB [--ante BB]\n"
         "                         [--payout chip|final|bubble|satellite|wta] [--call SEAT] [--json]\n"
         "  the push-or-fold equilibrium with every stack BB big blinds before posting (1 to 100)\n"
         "  and blinds 0.5 / 1: the first player in's push range, and with --call the call range\n"
         "  of a seat behind (heads-up: the big blind's). SEAT is UTG, UTG+1, UTG+2, MP, HJ, CO,\n"
         "  BTN or SB; the payout values hands in chips or in prize equity (final table of 9,\n"
         "  bubble of 10 with 9 paid, satellite of 10 with 5 seats, winner takes all)\n"},
        {"equity", Equity,
         "usage: pushfold-cli equity HAND HAND [HAND] [--json]\n"
         "  HAND    cards (AsKd) or a class (AKs, AKo, QQ); a class counts each of its holdings\n"
         "          that shares no card with the others\n"
         "  --json  one JSON object: hands, boards, wins, ties (boards with a shared pot), equity\n"
         "Prints, over every board, each hand's wins, ties, losses and equity (shared pots split).\n"},
    };
    const Entry* command = nullptr;
    for (const auto& entry : kCommands) {
        if (args[0] == entry.name) {
            command = &entry;
        }
    }
    if (args[0] == "help" || given({"--help", "-h"})) {
        std::fputs(command != nullptr ? command->usage : kUsage, stdout);
        return 0;
    }
    if (given({"--version"})) {
        std::puts("pushfold-cli " PUSHFOLD_VERSION);
        return 0;
    }
    if (command != nullptr) {
        try {
            return command->run(Args(args).subspan(1));
        } catch (const std::exception& e) {
            return Fail(e.what());
        }
    }
    return Fail("unknown command \"" + args[0] + "\" (see --help)");
}

}  // namespace

int main(int argc, char** argv) {
    return Finished(RunCommand(std::vector<std::string>(argv + 1, argv + argc)));
}
