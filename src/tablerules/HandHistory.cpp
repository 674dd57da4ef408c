#include "tablerules/HandHistory.h"

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "tablerules/TableTexts.h"
#include "training/PushFoldRule.h"
#include "training/Reference.h"
#include "training/Setting.h"

namespace pushfold {

namespace {

int32_t Tenths(int32_t chips) {
    return static_cast<int32_t>(int64_t{chips} * 10 / Setting::bigBlind);
}

int32_t Hundredths(float value) {
    return static_cast<int32_t>(std::lround(static_cast<double>(value) * 100.0));
}

}  // namespace

std::string_view HandHistory::CurrentDrill(const Setting& setting) {
    return DrillName(setting.selectMode);
}

HistoryRow HandHistory::Row(const Setting& setting, const ResultBase& record, std::string_view drill,
                            int64_t time) {
    HistoryRow row;
    row.time = time;
    row.drill = drill;
    row.position = TableTexts::PositionName(setting, record.heroPositionNumber);
    if (record.pusherPositionNumber != 0) {
        row.position = CallSeats{row.position, TableTexts::PositionName(setting, record.pusherPositionNumber)}.Position();
    }
    row.behind = record.backCount;
    row.stackTenths = Tenths(record.stack);
    row.potTenths = Tenths(record.pot);
    row.mHundredths = Hundredths(record.mPoint);
    row.effectiveMHundredths = Hundredths(record.activeMPoint);
    row.hand = record.handName;
    row.power = Setting::powerNumber.at(record.handName);
    row.answer = record.answer == ActionType::Call
                     ? "call"
                     : PushFoldRule::VerdictName(record.answer == ActionType::Bet ? Verdict::AllIn : Verdict::Fold);
    row.correct = record.isCorrect;
    row.sawChart = record.sawChart;
    row.reference = ReferenceHistoryName(record.reference);
    return row;
}

void HandHistory::Append(const Setting& setting, const ResultBase& record) {
    AppendAll(setting, std::span<const ResultBase>(&record, 1));
}

void HandHistory::AppendAll(const Setting& setting, std::span<const ResultBase> records) {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    const int64_t time = std::chrono::duration_cast<std::chrono::seconds>(now).count();
    std::vector<HistoryRow> rows;
    rows.reserve(records.size());
    for (const ResultBase& record : records) {
        rows.push_back(Row(setting, record, CurrentDrill(setting), time));
    }
    History::Get().AppendAll(rows);
}

}  // namespace pushfold
