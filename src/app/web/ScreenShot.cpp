// The page's screenshots: it has no offscreen drawing, so `shot` is refused
// and the browser takes them (ScreenShot.h).
#include "app/ScreenShot.h"

#include "app/ScriptRunner.h"

namespace pushfold {

struct ScreenShot::Parts {};

ScreenShot::ScreenShot(std::shared_ptr<FontCache>) {}

ScreenShot::~ScreenShot() = default;

void ScreenShot::Take(Engine&, std::string_view) {
    throw ScriptError("shot: the page draws no screenshot itself; take one with the browser");
}

}  // namespace pushfold
