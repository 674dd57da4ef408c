#pragma once

#include <string_view>
#include <vector>

#include "engine/TextLayout.h"

namespace pushfold {

// Text sizes in world units for an em of `emSize` units.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual float LineWidth(const std::vector<TextRun>& line, float emSize) const = 0;
    virtual float LineHeight(float emSize) const = 0;
};

// A deterministic estimate with no font: 0.6 em per narrow character, 1 em
// per wide one (CJK, full-width forms), bold 5 % wider; lines 1.2 em apart.
class EstimateTextMeasurer : public TextMeasurer {
public:
    float LineWidth(const std::vector<TextRun>& line, float emSize) const override;
    float LineHeight(float emSize) const override { return emSize * 1.2f; }
    static float RunWidth(std::string_view utf8, float emSize);
};

}  // namespace pushfold
