#include "training/ChartFace.h"

#include <gtest/gtest.h>

#include "training/NashVerdict.h"

namespace pushfold {
namespace {

// The chart's spot is the pusher's: its seat, the ante and the stack the table
// shows after its ante and blind, to the tenth.
TEST(ChartFace, TheSpotOfTheSolversPusher) {
    struct Case {
        std::optional<gametheory::PushFoldSpot> spot;
        NashChartSpot chart;
    };
    const Case cases[] = {
        {NashSpotFor(9, 8, 10000, 4, 100, Reference::kNashChip), {0, 0.1, 10.0}},
        {NashSpotFor(9, 8, 10549, 4, 100, Reference::kNashBubble), {0, 0.1, 10.5}},
        {NashSpotFor(9, 1, 9500, 2, 125, Reference::kNashChip), {7, 0.125, 9.5}},
        {gametheory::HeadsUpSpot(10), {}},
        {std::nullopt, {}},
    };
    for (const Case& c : cases) {
        const NashChartSpot chart = NashChartSpot::Of(c.spot);
        EXPECT_EQ(chart.seat, c.chart.seat);
        EXPECT_DOUBLE_EQ(chart.ante, c.chart.ante);
        EXPECT_NEAR(chart.stack, c.chart.stack, 1e-9);
        EXPECT_EQ(chart.Known(), c.chart.seat >= 0);
    }
}

}  // namespace
}  // namespace pushfold
