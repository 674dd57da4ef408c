#pragma once

#include <memory>
#include <string_view>

namespace pushfold {

class Engine;
class FontCache;

// The script driver's `shot`: the last frame drawn as the window draws it,
// saved as a PNG. Each platform has its own (app/desktop/, app/web/); the
// page has no offscreen drawing, so its screenshots come from the browser.
class ScreenShot {
public:
    // `fonts` draws the text; null: found through fontconfig on the first shot.
    explicit ScreenShot(std::shared_ptr<FontCache> fonts);
    ~ScreenShot();
    ScreenShot(const ScreenShot&) = delete;
    ScreenShot& operator=(const ScreenShot&) = delete;

    // Throws ScriptError saying why when there is no file afterwards.
    void Take(Engine& engine, std::string_view file);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace pushfold
