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
int Equity(Args args);

int Fail(const std::string& message);  // prints "error: message", returns 2

}  // namespace pushfold::cli
