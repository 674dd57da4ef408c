#include "training/Reference.h"

namespace pushfold {

namespace {

struct ReferenceRow {
    Reference reference;
    std::string_view key;
    std::string_view historyName;
    gametheory::Payout payout;
    LocalizedText label;
};

constexpr ReferenceRow kRows[] = {
    {Reference::kPowerNumber, "Power", "power", gametheory::Payout::kChip, {"Power number", "パワーナンバー"}},
    {Reference::kNashChip, "NashChip", "chip", gametheory::Payout::kChip, {"Nash, chip EV", "ナッシュ（チップEV）"}},
    {Reference::kNashFinal, "NashFinal", "final", gametheory::Payout::kFinalTable, {"Nash, ICM final table", "ナッシュ（ICM・ファイナル）"}},
    {Reference::kNashBubble, "NashBubble", "bubble", gametheory::Payout::kBubble, {"Nash, ICM bubble", "ナッシュ（ICM・バブル）"}},
    {Reference::kNashSatellite, "NashSatellite", "satellite", gametheory::Payout::kSatellite,
     {"Nash, ICM satellite", "ナッシュ（ICM・サテライト）"}},
};

const ReferenceRow& RowOf(Reference reference) {
    for (const ReferenceRow& row : kRows) {
        if (row.reference == reference) {
            return row;
        }
    }
    return kRows[0];
}

}  // namespace

std::string_view ReferenceKey(Reference reference) {
    return RowOf(reference).key;
}

std::optional<Reference> ParseReference(std::string_view key) {
    for (const ReferenceRow& row : kRows) {
        if (row.key == key) {
            return row.reference;
        }
    }
    return std::nullopt;
}

std::string_view ReferenceHistoryName(Reference reference) {
    return RowOf(reference).historyName;
}

std::optional<Reference> ParseReferenceHistoryName(std::string_view name) {
    for (const ReferenceRow& row : kRows) {
        if (row.historyName == name) {
            return row.reference;
        }
    }
    return std::nullopt;
}

bool IsNash(Reference reference) {
    return reference != Reference::kPowerNumber;
}

gametheory::Payout PayoutOf(Reference reference) {
    return RowOf(reference).payout;
}

std::string_view ReferenceLabel(Reference reference, Language language) {
    return RowOf(reference).label.In(language);
}

std::string ReferenceTrophyName(std::string_view trophyName, Reference reference) {
    std::string key(trophyName);
    if (IsNash(reference)) {
        key += '_';
        key += ReferenceKey(reference);
    }
    return key;
}

}  // namespace pushfold
