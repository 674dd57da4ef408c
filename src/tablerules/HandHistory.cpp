#include "tablerules/HandHistory.h"

#include <chrono>
#include <cmath>
#include <string>

#include "tablerules/TableTexts.h"
#include "training/PushFoldRule.h"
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
    if (setting.selectMode == "4Answer") {
        return "four";
    }
    return setting.selectMode == "mistakes" ? "mistakes" : "single";
}

HistoryRow HandHistory::Row(const Setting& setting, const ResultBase& record, std::string_view drill,
                            int64_t time) {
    HistoryRow row;
    row.time = time;
    row.drill = drill;
    row.position = TableTexts::PositionName(setting, record.heroPositionNumber);
    row.behind = record.backCount;
    row.stackTenths = Tenths(record.stack);
    row.potTenths = Tenths(record.pot);
    row.mHundredths = record.pot > 0 ? Hundredths(PushFoldRule::MPoint(record.stack, record.pot)) : 0;
    row.effectiveMHundredths = Hundredths(record.activeMPoint);
    row.hand = record.handName;
    row.power = Setting::powerNumber.at(record.handName);
    row.answer = PushFoldRule::VerdictName(record.answer);
    row.correct = record.isCorrect;
    return row;
}

void HandHistory::Record(const Setting& setting, const ResultBase& record) {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    History::Get().Append(Row(setting, record, CurrentDrill(setting),
                              std::chrono::duration_cast<std::chrono::seconds>(now).count()));
}

}  // namespace pushfold
