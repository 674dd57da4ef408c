#pragma once

#include <string>
#include <string_view>

#include "engine/Routine.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"
#include "framework/Vek_TaskHost.h"

namespace pushfold {

struct Camera;
class Node;

// A vertical list moved by the finger: it sits on the node that moves (the
// list content), follows the pointer while it is held, glides on after a
// flick and springs back inside [minY, maxY]. ScrollTriggers inside the list
// forward their presses and releases here. Only the local y ever changes.
//
// The wheel moves it too, kWheelStep a notch, within the limits.
//
// `indicator` (a path from the list's parent) names a thin bar beside the
// list that says there is more to see: its child "Thumb" moves down over
// `indicatorTravel` units as the list scrolls from minY to maxY, and the bar
// shows only when the list can scroll at all.
//
// The limits, the mode and the indicator are template fields; a screen may
// refit the limits to what it measured (the trophy help does).
class ScrollController : public ComponentOf<ScrollController, Vek_TaskHost> {
public:
    static constexpr std::string_view kTypeName = "ScrollController";

    // Glides shorter than this (squared release speed) only spring back.
    static constexpr float kGlideThreshold = 50;
    static constexpr float kOldSystemGlideThreshold = 0;
    // Older lists measured the pointer in a unit 360 times larger.
    static constexpr float kOldSystemScale = 360;
    // Release speed from the last frames' pointer movement.
    static constexpr float kReleaseGain = 2.08f;
    // A drag counts as a scroll once the list left its press position by this.
    static constexpr float kScrolledDistance = 20;
    static constexpr float kAnimationSeconds = 1;
    // Past a limit a glide fades out linearly over this long.
    static constexpr float kOverRestSeconds = 0.3f;
    static constexpr float kWheelStep = 40;

    ScrollController() = default;
    // A copy keeps the template fields; it tracks and animates nothing yet.
    ScrollController(const ScrollController& other);

    Weak<Node> TF;
    const Camera* targetCamera = nullptr;
    float beforePosition = 0;
    float before2Position = 0;
    Routine tapping;
    float minY = 0;
    float maxY = 0;
    // Shared by every list: only one drag is tracked at a time.
    static inline bool isScrolled = false;
    Vector3 firstPosition;
    bool isOldSystemMode = false;
    bool releaseFlag = false;
    float afterMoveYPostion = 0;
    std::string indicator;
    float indicatorTravel = 0;

    void Press();
    void Release();
    void Move(float moveY);
    void OnReleaseDisplay(float distanse);
    void BoundReturn();
    Coroutine GetNowPosition();
    // Notches of the wheel, positive away from the user (towards the top).
    void Wheel(float notches);

protected:
    void Start() override;
    // A list hidden in mid spring-back would show outside its limits when
    // shown again; it ends the spring-back at once instead.
    void OnDisable() override;

private:
    Node& Target();
    float PointerWorldY() const;
    float LocalY();
    void SetLocalY(float y);
    bool OutOfLimits();
    void ShowIndicator();
};

}  // namespace pushfold
