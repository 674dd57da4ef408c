#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/HistoryStore.h"

namespace pushfold {

// The history as pushfold-cli prints it. Other programs read the CSV: keep
// the header and every field's form stable.
class HistoryText {
public:
    HistoryText() = delete;

    static constexpr const char* kCsvHeader =
        "time,drill,position,behind,stack_bb,pot_bb,m_point,effective_m,hand,power,answer,correct,saw_chart";

    // "2026-12-25T09:40:44Z".
    static std::string IsoTime(int64_t secondsUtc);
    // Tenths as one decimal: 99 → "9.9", 100 → "10.0".
    static std::string Tenths(int32_t tenths);
    // Hundredths as the screens write M points: 416 → "4.16", 1200 → "12".
    static std::string MPoint(int32_t hundredths);

    // One CSV field as RFC 4180 writes it: in double quotes, with quotes
    // doubled, when it holds a comma, a quote or a line break.
    static std::string CsvField(std::string_view text);
    static std::string CsvLine(const HistoryRow& row);
    // One line for people: "2026-12-25T09:40:44Z single UTG 8 behind 9.9BB pot 2.4BB M 4.16 eff 33.28 K9o 12
    // fold ✓".
    static std::string TextLine(const HistoryRow& row);
};

}  // namespace pushfold
