#pragma once

namespace pushfold {

enum class BuildKind { Release, Development };

// What the running app knows about its surface: the window's size in pixels,
// how many of them make a millimetre on the glass, and whether this is a
// development build (the frame counter shows then). A window whose short
// side is under 10 cm is a phone's: screens take their compact form there.
struct Screen {
    // A reference pixel of 1/96 inch, as CSS and desktop toolkits take it.
    static constexpr float kReferencePixelsPerMm = 96.0f / 25.4f;

    int width = 1280;
    int height = 720;
    float pixelsPerMm = kReferencePixelsPerMm;
    BuildKind build = BuildKind::Release;

    static constexpr float kCompactShortSideMm = 100.0f;

    bool IsDevelopmentBuild() const { return build == BuildKind::Development; }
    float WidthMm() const { return pixelsPerMm > 0 ? static_cast<float>(width) / pixelsPerMm : 0.0f; }
    float HeightMm() const { return pixelsPerMm > 0 ? static_cast<float>(height) / pixelsPerMm : 0.0f; }
    // Chosen by the glass's size alone, never by a scale factor.
    bool IsCompact() const {
        const float shortSide = WidthMm() < HeightMm() ? WidthMm() : HeightMm();
        return shortSide > 0 && shortSide < kCompactShortSideMm;
    }
    float Aspect() const {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f;
    }
};

}  // namespace pushfold
