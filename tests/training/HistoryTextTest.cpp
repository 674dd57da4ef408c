#include "training/HistoryText.h"

#include <gtest/gtest.h>

namespace pushfold {
namespace {

TEST(HistoryText, FieldsInTheirFixedForms) {
    EXPECT_EQ(HistoryText::IsoTime(0), "1970-01-01T00:00:00Z");
    EXPECT_EQ(HistoryText::IsoTime(1798190444), "2026-12-25T09:20:44Z");
    const struct {
        int32_t tenths;
        const char* text;
    } tenths[] = {{0, "0.0"}, {5, "0.5"}, {99, "9.9"}, {100, "10.0"}, {-15, "-1.5"}};
    for (const auto& c : tenths) {
        EXPECT_EQ(HistoryText::Tenths(c.tenths), c.text);
    }
    const struct {
        int32_t hundredths;
        const char* text;
    } points[] = {{416, "4.16"}, {3328, "33.28"}, {1200, "12"}, {1250, "12.5"}, {0, "0"}};
    for (const auto& c : points) {
        EXPECT_EQ(HistoryText::MPoint(c.hundredths), c.text);
    }
    HistoryRow row{1798190444, "four", "UTG+1", 7, 49, 24, 204, 1428, "T9s", 43, "fold", true};
    EXPECT_EQ(HistoryText::CsvLine(row),
              "2026-12-25T09:20:44Z,four,UTG+1,7,4.9,2.4,2.04,14.28,T9s,43,fold,true,false");
    HistoryRow call = row;
    call.drill = "call";
    call.position = "BB vs UTG";
    call.answer = "call";
    EXPECT_EQ(HistoryText::CsvLine(call),
              "2026-12-25T09:20:44Z,call,BB vs UTG,7,4.9,2.4,2.04,14.28,T9s,43,call,true,false");
}

TEST(HistoryText, CsvFieldsAreQuotedAsRfc4180Says) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"UTG", "UTG"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"\"", "\"\"\"\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HistoryText::CsvField(c.text), c.field) << c.text;
    }
}

}  // namespace
}  // namespace pushfold
