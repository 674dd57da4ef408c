#pragma once

#include <cstdint>
#include <string>

#include "platform/HistoryStore.h"
#include "platform/Log.h"

namespace pushfold::test {

// A row whose fields all depend on n, so rows compare unequal.
inline HistoryRow SampleRow(int32_t n) {
    return {1700000000 + n,
            n % 2 == 0 ? "single" : "mistakes",
            "UTG",
            8,
            99,
            24,
            412,
            3296,
            "K9o",
            12,
            n % 3 == 0 ? "allin" : "fold",
            n % 2 == 0};
}

// A missed call spot: the big blind facing a push from under the gun.
inline HistoryRow CallRow(int32_t n) {
    HistoryRow row = SampleRow(n);
    row.drill = "call";
    row.position = "BB vs UTG";
    row.behind = 0;
    row.stackTenths = 90;
    row.potTenths = 124;
    row.hand = "72o";
    row.answer = "call";
    row.correct = false;
    row.reference = "chip";
    return row;
}

inline bool LoggedContaining(const std::string& part) {
    for (const auto& line : Log::TakeCaptured()) {
        if (line.text.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace pushfold::test
