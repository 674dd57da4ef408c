// Text measurement from the real font. Implements: line widths and heights
// through SDL_ttf at one reference size, scaled to the em asked for. Lacks:
// kerning across run boundaries; with no usable font it falls back to the
// engine's estimate, so layouts still get sizes.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "backends/sdl/FontCache.h"
#include "engine/TextMeasurer.h"

namespace pushfold {

class SdlTextMeasurer : public TextMeasurer {
public:
    explicit SdlTextMeasurer(std::shared_ptr<FontCache> fonts);

    float LineWidth(const std::vector<TextRun>& line, float emSize) const override;
    float LineHeight(float emSize) const override;

    // Pixels per em the widths are measured at; the renderer draws at the
    // actual size, so it lays lines out from its own measurement.
    static constexpr int kReferencePixels = 100;

private:
    float RunWidthInEms(const TextRun& run) const;

    std::shared_ptr<FontCache> fonts_;
    EstimateTextMeasurer estimate_;
    mutable std::map<std::pair<bool, std::string>, float, std::less<>> widths_;  // (bold, text) -> ems
};

}  // namespace pushfold
