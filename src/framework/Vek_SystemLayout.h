#pragma once

#include <functional>
#include <string_view>

#include "engine/Weak.h"
#include "framework/Vek_TaskHost.h"

namespace pushfold {

class Sprite;
class TextLabel;

// The layer above every layout: the fade overlay over the whole window and,
// in development builds, a frame counter.
// Its node survives layout switches; the static fades run on `self`.
class Vek_SystemLayout : public ComponentOf<Vek_SystemLayout, Vek_TaskHost> {
public:
    static constexpr std::string_view kTypeName = "Vek_SystemLayout";
    // The white image the overlay tints.
    static constexpr std::string_view kWhiteRect = "Vek/WhiteRect";

    using Action = std::function<void()>;

    static inline Weak<Sprite> blackOutSR;
    static inline Weak<Vek_SystemLayout> self;
    static inline float blackOutTime = 0.2f;

    // Present only in development builds.
    Weak<TextLabel> FPSTM;

    // Once, at start-up: builds the overlay and the frame counter.
    void Initialize();

    // Fades to black, holds one frame of full black, then calls finishAction.
    // Without a system layer (none initialised, or its node gone) the action
    // runs at once so that a switch never waits forever.
    static void BlackOut(Action finishAction);
    // Fades the black away, then hides the overlay.
    static void BlackIn();

    // Forgets the class-level state, as before start-up. For tests.
    static void Reset();

private:
    Coroutine BlackOutRoutine(Action finishAction);
    Coroutine BlackInRoutine();
    Coroutine UpdateFPS();
    static void SetOverlayAlpha(float alpha);
    Node* MakeBlackNode(const char* name);
};

}  // namespace pushfold
