#pragma once

namespace pushfold {

enum class BuildKind { Release, Development };

// What the running app knows about its surface: the window's size in pixels,
// how many of them make a millimetre on the glass, and whether this is a
// development build (the frame counter shows then).
struct Screen {
    // A reference pixel of 1/96 inch, as CSS and desktop toolkits take it.
    static constexpr float kReferencePixelsPerMm = 96.0f / 25.4f;

    int width = 1280;
    int height = 720;
    float pixelsPerMm = kReferencePixelsPerMm;
    BuildKind build = BuildKind::Release;

    bool IsDevelopmentBuild() const { return build == BuildKind::Development; }
    float Aspect() const {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f;
    }
};

}  // namespace pushfold
