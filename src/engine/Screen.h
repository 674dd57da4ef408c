#pragma once

namespace pushfold {

enum class BuildKind { Release, Development };

// What the running app knows about its surface: the window's size in pixels
// and whether this is a development build (the frame counter shows then).
struct Screen {
    int width = 1280;
    int height = 720;
    BuildKind build = BuildKind::Release;

    bool IsDevelopmentBuild() const { return build == BuildKind::Development; }
    float Aspect() const {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f;
    }
};

}  // namespace pushfold
