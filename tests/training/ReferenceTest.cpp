/*
 * Checks that the key and the history name of each reference parse back to the same reference, and
 * that trophy names tell the references apart.
 */
#include "training/Reference.h"

#include <gtest/gtest.h>


namespace pushfold {
namespace {

TEST(Reference, EverySpellingReadsBack) {
    for (Reference reference : kReferences) {
        EXPECT_EQ(ParseReference(ReferenceKey(reference)), reference);
        EXPECT_EQ(ParseReferenceHistoryName(ReferenceHistoryName(reference)), reference);
    }
    // "power" is the history spelling of kPowerNumber, so the key parser has to refuse it.
    EXPECT_EQ(ParseReference("power"), std::nullopt);
    EXPECT_EQ(ParseReferenceHistoryName(""), std::nullopt);
    EXPECT_EQ(ReferenceHistoryName(Reference::kPowerNumber), "power");
    EXPECT_EQ(ReferenceHistoryName(Reference::kNashSatellite), "satellite");
    EXPECT_EQ(PayoutOf(Reference::kNashFinal), gametheory::Payout::kFinalTable);
}

TEST(Reference, APowerNumberTrophyKeepsItsNameAndNashOnesDiffer) {
    EXPECT_EQ(ReferenceTrophyName("UTG_Fix_10BB", Reference::kPowerNumber), "UTG_Fix_10BB");
    // The suffix keeps a Nash trophy from sharing a name with the power number trophy for the same
    // seat and stack.
    EXPECT_EQ(ReferenceTrophyName("UTG_Fix_10BB", Reference::kNashChip), "UTG_Fix_10BB_NashChip");
    EXPECT_EQ(ReferenceTrophyName("BTN_Custom_5_15_100", Reference::kNashBubble),
              "BTN_Custom_5_15_100_NashBubble");
}

}  // namespace
}  // namespace pushfold
