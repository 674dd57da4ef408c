#pragma once

#include <istream>
#include <ostream>

#include "app/CommandLine.h"

namespace pushfold {

// The program after its command line: opens the store, builds the engine on
// the window (or headless) backend, places the start-up scene and runs it,
// in a window until it closes, or headless under the script driver.
class App {
public:
    App() = delete;

    // The exit status. `in` is the script for "--script -" (and --headless
    // without a script); one-line failures go to `err`.
    static int Run(const AppOptions& options, std::istream& in, std::ostream& out, std::ostream& err);
};

}  // namespace pushfold
