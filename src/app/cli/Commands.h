#pragma once

#include <span>
#include <string>

namespace pushfold::cli {

// Each command takes the arguments after its name and returns the exit status.
// Errors print one "error: …" line on stderr and return 2.
using Args = std::span<const std::string>;

int Judge(Args args);
int Chips(Args args);
int Questions(Args args);
int Chart(Args args);
int Eval(Args args);
int Draws(Args args);
int History(Args args);
int Nash(Args args);
int Equity(Args args);

// Prints "error: message" (escaped and cut as the log's lines are), returns 2.
int Fail(const std::string& message);

}  // namespace pushfold::cli
