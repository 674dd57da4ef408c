#pragma once

#include <string>

namespace pushfold {

// A float as labels show it: the shortest text that reads back as the same
// single-precision value, cut to seven significant digits, no trailing zeros,
// no point for whole numbers ("4.16", "12.48", "10"). Magnitudes from 1e7 up
// or below 1e-4 are written with an exponent ("1.234568E+07"); a negative
// zero is written "0", the non-finite values "inf", "-inf" and "nan".
std::string FloatToText(float value);

}  // namespace pushfold
