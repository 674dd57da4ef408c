#include "training/HistoryText.h"

#include <cstdlib>
#include <ctime>

#include "text/FloatText.h"
#include "training/PowerNumberChart.h"

namespace pushfold {

std::string HistoryText::IsoTime(int64_t secondsUtc) {
    std::time_t time = static_cast<std::time_t>(secondsUtc);
    std::tm utc{};
    if (gmtime_r(&time, &utc) == nullptr) {
        return std::to_string(secondsUtc);
    }
    char buffer[40];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buffer;
}

std::string HistoryText::Tenths(int32_t tenths) {
    int64_t value = tenths;
    std::string sign = value < 0 ? "-" : "";
    value = std::llabs(value);
    return sign + std::to_string(value / 10) + "." + std::to_string(value % 10);
}

std::string HistoryText::MPoint(int32_t hundredths) {
    return FloatToText(static_cast<float>(hundredths) / 100.0f);
}

std::string HistoryText::CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    quoted += '"';
    return quoted;
}

std::string HistoryText::CsvLine(const HistoryRow& row) {
    return CsvField(IsoTime(row.time)) + "," + CsvField(row.drill) + "," + CsvField(row.position) + "," +
           std::to_string(row.behind) + "," + Tenths(row.stackTenths) + "," + Tenths(row.potTenths) + "," +
           MPoint(row.mHundredths) + "," + MPoint(row.effectiveMHundredths) + "," + CsvField(row.hand) + "," +
           std::to_string(row.power) + "," + CsvField(row.answer) + "," + (row.correct ? "true" : "false") + "," +
           (row.sawChart ? "true" : "false");
}

std::string HistoryText::TextLine(const HistoryRow& row) {
    // Text for people: the power as the CLI writes it ("-", "inf"); the CSV keeps the number.
    const std::string power = PowerNumberChart::PlainPower(row.power);
    return IsoTime(row.time) + " " + row.drill + " " + row.position + " " + std::to_string(row.behind) +
           " behind " + Tenths(row.stackTenths) + "BB pot " + Tenths(row.potTenths) + "BB M " +
           MPoint(row.mHundredths) + " eff " + MPoint(row.effectiveMHundredths) + " " + row.hand + " power " +
           power + " " + row.answer + " " + (row.correct ? "right" : "wrong") + (row.sawChart ? " saw-chart" : "");
}

}  // namespace pushfold
