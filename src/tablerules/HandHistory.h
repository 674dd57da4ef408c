#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/HistoryStore.h"
#include "tablerules/ResultBase.h"
#include "training/Setting.h"

namespace pushfold {

// Writes each judged hand into the lasting history the moment it is judged.
class HandHistory {
public:
    HandHistory() = delete;

    // The drill of the open game as the history stores it (DrillName):
    // "single", "four" or "mistakes".
    static std::string_view CurrentDrill(const Setting& setting);
    // The history row of one judged hand at a time (seconds since 1970, UTC).
    // Throws TableError for a position the table does not have.
    static HistoryRow Row(const Setting& setting, const ResultBase& record, std::string_view drill,
                          int64_t time);
    // Appends the row of the hand, stamped now, to History.
    static void Append(const Setting& setting, const ResultBase& record);
    // The hands of one spot, all or none: a killed app leaves no part of it.
    static void AppendAll(const Setting& setting, std::span<const ResultBase> records);
};

}  // namespace pushfold
