#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "framework/GuardedClick.h"
#include "table/SceneTraining.h"
#include "text/Language.h"
#include "training/ChartFace.h"

namespace pushfold {

// What a chart last showed, so that a switch of face draws it again.
struct ChartShown {
    std::vector<std::string> targetName;
    float activeMPoint = 0;
    NashChartSpot spot;
    // The quadrant a zoomed chart shows; -1 follows the first hand.
    int quadrant = -1;
};

// The switch of "Parts/Chart/ChartSwitch" over a chart: Power numbers | Nash
// push | Nash call. The face is the run's (Training::chartFace), so every
// chart opens on the one last chosen.
class ChartSwitch {
public:
    ChartSwitch() = delete;

    // Each button sets the run's face and then calls `redraw(owner)`.
    template <class Owner, class Redraw>
    static void Bind(Owner& owner, Node& switchNode, Redraw redraw) {
        for (const auto& button : kButtons) {
            const ChartFace face = button.second;
            GuardedClick::Click(owner, switchNode.Find(std::string(button.first) + "/ClickTarget"),
                                GuardedClick::Sounded::Yes, GuardedClick::ChainClick::Allowed,
                                [face, redraw](Owner& live) {
                                    SceneTraining(live).chartFace = face;
                                    redraw(live);
                                });
        }
    }
    // The zoom's four buttons under `zoomNode` ("Q0" … "Q3"/ClickTarget),
    // shown on a phone: each calls `zoom(owner, quadrant)`.
    template <class Owner, class Zoom>
    static void BindZoom(Owner& owner, Node& zoomNode, Zoom zoom) {
        for (int quadrant = 0; quadrant < 4; ++quadrant) {
            GuardedClick::Click(owner, zoomNode.Find("Q" + std::to_string(quadrant) + "/ClickTarget"),
                                GuardedClick::Sounded::Yes, GuardedClick::ChainClick::Allowed,
                                [quadrant, zoom](Owner& live) { zoom(live, quadrant); });
        }
    }
    // Draws the chart's cells under `parent` and the switch for `face`; where
    // the popup's "Zoom" is shown (a phone's form), one quadrant of the cells.
    static void Draw(Node& parent, Node& switchNode, ChartFace face, const ChartShown& shown, Language language);
    // What the caption says under the buttons.
    static std::string Caption(ChartFace face, const ChartShown& shown, Language language);

private:
    static constexpr std::pair<const char*, ChartFace> kButtons[] = {
        {"Power", ChartFace::kPower}, {"Push", ChartFace::kNashPush}, {"Call", ChartFace::kNashCall}};
};

}  // namespace pushfold
