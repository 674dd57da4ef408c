// The time now in UTC as "20261225T132700Z": sorts as it reads, and fits in a
// file or table name (what a store sets aside is named by when).
#pragma once

#include <ctime>
#include <string>

namespace pushfold {

inline std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

}  // namespace pushfold
