#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "gametheory/HandClass.h"

namespace pushfold::gametheory {

// How often each of the 169 classes is in a range, 0 to 1, by class index.
using ClassFrequencies = std::array<double, kClassCount>;

// Range text that cannot be read; the message quotes the part at fault.
class RangeTextError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The range in the usual short notation: pairs, then suited and offsuit
// hands by their high card, each run of classes in one piece ("22+",
// "88-55", "A2s+", "K5s-K2s", "QJo"). Classes played always are written
// plainly; a mixed class carries its frequency, "K9o:0.45". Frequencies
// below 0.005 count as never and above 0.995 as always. An empty range is "".
std::string FormatRange(const ClassFrequencies& range);

// Reads FormatRange's notation, pieces separated by commas: a class ("AKs",
// "77"), both halves of a non-pair ("AK"), a class and all above it for the
// same high card ("K9s+", "22+"), a run with the same high card ("K5s-K2s",
// "88-55"), each optionally ":weight" (0 to 1). Classes named twice take the
// last weight. Throws RangeTextError.
ClassFrequencies ParseRange(std::string_view text);

// The range's share of all 1,326 holdings.
double RangeShare(const ClassFrequencies& range);

}  // namespace pushfold::gametheory
