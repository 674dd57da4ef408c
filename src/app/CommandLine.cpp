/*
 * Turns the program's arguments into a Result that holds an outcome and the options. Parse walks
 * the arguments once, taking each value either from the same argument or from the next, and
 * returns at the first bad one with an error; the help, version and --script checks wait until the
 * whole list has been read. ParseSize and the --seed branch share ParseNumber, which accepts a
 * text only if all of it is the number.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <limits>
#include <vector>

namespace pushfold {

namespace {

// Upper bound for each side. The --size error text in Parse repeats the number, so the two must
// change together.
constexpr int kMaxSide = 16384;

// from_chars skips no blanks and takes no plus sign, and a value out of T's range sets ec.
// Comparing ptr with end refuses trailing text, so "720px" gives none.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<std::pair<int, int>> CommandLine::ParseSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    // Splitting at the first x leaves any later one in the height: "1x2x3" tries "2x3" there,
    // which ParseNumber refuses.
    const auto w = ParseNumber<int>(text.substr(0, x));
    const auto h = ParseNumber<int>(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > kMaxSide || *h > kMaxSide) {
        return std::nullopt;
    }
    return std::pair{*w, *h};
}

std::string CommandLine::Usage() {
    return "usage: pushfold [--fullscreen] [--size WxH] [--data-dir DIR] [--seed N]\n"
           "                [--headless] [--script FILE|-] [--version] [--help]\n"
           "  --fullscreen     start in full screen (F11 toggles)\n"
           "  --size WxH       window size in pixels (default 1280x720)\n"
           "  --data-dir DIR   where the store lives (default $XDG_DATA_HOME/pushfold)\n"
           "  --seed N         make the random draws repeatable\n"
           "  --headless       no window; the virtual clock moves only as the script says\n"
           "  --script FILE    the driver script for --headless (- reads standard input)\n"
           "  --version        print the version\n"
           "  --help           print this help\n";
}

std::string CommandLine::Version() {
    return "pushfold " PUSHFOLD_VERSION;
}

CommandLine::Result CommandLine::Parse(std::span<const std::string> args) {
    Result result;
    // Returns a copy of result, so options read before the error are still in it.
    auto fail = [&result](std::string message) {
        result.outcome = Outcome::Error;
        result.error = std::move(message);
        return result;
    };
    bool help = false;
    bool version = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string_view> inlineValue;
        // Only long options are split, and at the first "=", so "--data-dir=a=b" keeps "a=b" as
        // its value.
        if (arg.starts_with("--")) {
            if (const auto eq = arg.find('='); eq != std::string_view::npos) {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        }
        const bool takesValue =
            arg == "--size" || arg == "--data-dir" || arg == "--seed" || arg == "--script";
        const bool isFlag = arg == "--fullscreen" || arg == "--headless" || arg == "--help" || arg == "-h" ||
                            arg == "--version";
        if (!takesValue && !isFlag) {
            return fail("unknown option \"" + std::string(args[i]) + "\"");
        }
        if (inlineValue && !takesValue) {
            return fail("option " + std::string(arg) + " takes no value");
        }
        std::string_view value;
        if (takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Takes the next argument whatever it looks like: "--data-dir --headless" names a
                // directory called "--headless". The increment keeps the loop from reading the
                // value as an option.
                value = args[++i];
            } else {
                return fail("option " + std::string(arg) + " needs a value");
            }
        }
        if (arg == "--fullscreen") {
            result.options.window = WindowKind::Fullscreen;
        } else if (arg == "--headless") {
            result.options.mode = RunMode::Headless;
        } else if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else if (arg == "--size") {
            const auto size = ParseSize(value);
            if (!size) {
                return fail("--size wants WxH with whole pixels from 1 to 16384, not \"" +
                            std::string(value) + "\"");
            }
            result.options.width = size->first;
            result.options.height = size->second;
        } else if (arg == "--data-dir") {
            if (value.empty()) {
                return fail("--data-dir wants a directory");
            }
            result.options.dataDir = std::filesystem::path(value);
        } else if (arg == "--seed") {
            const auto seed = ParseNumber<std::uint64_t>(value);
            if (!seed) {
                return fail("--seed wants a whole number from 0 to 18446744073709551615, not \"" +
                            std::string(value) + "\"");
            }
            result.options.seed = *seed;
        } else {
            // Only --script can reach this branch, because unknown names have returned above. A
            // new option needs its own branch before this one.
            if (value.empty()) {
                return fail("--script wants a file, or - for standard input");
            }
            result.options.script = std::string(value);
        }
    }
    // Help wins over version, and either one skips the --script check. A bad argument anywhere in
    // the list has already returned an error by now.
    if (help) {
        result.outcome = Outcome::Help;
    } else if (version) {
        result.outcome = Outcome::Version;
    } else if (result.options.script && result.options.mode != RunMode::Headless) {
        return fail("--script needs --headless");
    }
    return result;
}

}  // namespace pushfold
