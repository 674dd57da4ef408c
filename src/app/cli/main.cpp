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
    "  judge HAND --stack CHIPS --middle CHIPS --behind N   push-or-fold verdict\n"
    "  chips AMOUNT [--chips]                               chip count as shown in the app\n"
    "  questions THRESHOLD [--seed N]                       the question list for an effective M\n"
    "  chart                                                the power-number chart, 13 x 13\n"
    "  eval CARD...                                         category and strength of a made hand\n"
    "  draws --hand CARD CARD --board CARD...               straight and flush draws, nuts\n"
    "  history [--data-dir DIR] [--csv]                     every judged hand, newest last\n"
    "  --version                                            print the version\n"
    "  --help                                               print this help\n"
    "Cards are written As, Td, 7c.\n";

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
    if (args[0] == "help" || given({"--help", "-h"})) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (given({"--version"})) {
        std::puts("pushfold-cli " PUSHFOLD_VERSION);
        return 0;
    }
    struct Entry {
        std::string_view name;
        int (*run)(Args);
    };
    static constexpr Entry kCommands[] = {{"judge", Judge},    {"chips", Chips}, {"questions", Questions},
                                          {"chart", Chart},    {"eval", Eval},   {"draws", Draws},
                                          {"history", History}};
    for (const auto& entry : kCommands) {
        if (args[0] == entry.name) {
            try {
                return entry.run(Args(args).subspan(1));
            } catch (const std::exception& e) {
                return Fail(e.what());
            }
        }
    }
    return Fail("unknown command \"" + args[0] + "\" (see --help)");
}

}  // namespace

int main(int argc, char** argv) {
    return Finished(RunCommand(std::vector<std::string>(argv + 1, argv + argc)));
}
