#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "gametheory/Icm.h"
#include "text/Language.h"

namespace pushfold {

// What judges an answer: the power-number rule, or the push/fold equilibrium
// of the spot, in chips or under one of the solver's tournament payouts.
enum class Reference {
    kPowerNumber,
    kNashChip,
    kNashFinal,
    kNashBubble,
    kNashSatellite,
};

inline constexpr std::array<Reference, 5> kReferences = {Reference::kPowerNumber, Reference::kNashChip,
                                                         Reference::kNashFinal, Reference::kNashBubble,
                                                         Reference::kNashSatellite};

// The stored spelling ("Power", "NashChip", "NashFinal", "NashBubble",
// "NashSatellite"): the "JudgeBySetting" value, a node name on the settings
// screen and, for Nash, a trophy name's suffix.
std::string_view ReferenceKey(Reference reference);
std::optional<Reference> ParseReference(std::string_view key);
// The history's spelling: "power", or the payout's name ("chip", "final", ...).
std::string_view ReferenceHistoryName(Reference reference);
std::optional<Reference> ParseReferenceHistoryName(std::string_view name);

bool IsNash(Reference reference);
// The payout a Nash reference solves under; chip EV for the power number.
gametheory::Payout PayoutOf(Reference reference);

// "Power number", "Nash, chip EV", "Nash, ICM final table", ...
std::string_view ReferenceLabel(Reference reference, Language language);

// The stored trophy of a seat-and-stack choice under a reference: the power
// number keeps the name as it was ("UTG_Fix_10BB"); Nash adds its key
// ("UTG_Fix_10BB_NashChip"), so the two are never the same trophy.
std::string ReferenceTrophyName(std::string_view trophyName, Reference reference);

}  // namespace pushfold
