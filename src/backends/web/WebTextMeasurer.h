// Text sizes from the page's own font (the shipped subset, loaded before the
// first frame) through the canvas's measureText at one reference size. Runs
// are defined to the page once and named by number after that; the renderer
// draws them by the same numbers. Lacks: kerning across runs.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/TextMeasurer.h"

namespace pushfold {

class WebTextMeasurer : public TextMeasurer {
public:
    float LineWidth(const std::vector<TextRun>& line, float emSize) const override;
    float LineHeight(float emSize) const override;

    // The page's number for the run (defined on first use).
    int RunId(const TextRun& run) const;
    float RunWidthInEms(const TextRun& run) const;
    float AscentInEms() const;
    float LineSkipInEms() const;

private:
    struct Run {
        int id = 0;
        float ems = 0;
    };
    mutable std::map<std::pair<bool, std::string>, Run, std::less<>> runs_;
};

}  // namespace pushfold
