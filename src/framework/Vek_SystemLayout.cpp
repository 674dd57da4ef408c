#include "framework/Vek_SystemLayout.h"

#include <exception>
#include <string>

#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "platform/Log.h"

namespace pushfold {

namespace {

// Runs a finish action at the boundary of a fade: a throwing action must not
// leave the fade's routine (or the screen) stuck.
void RunGuarded(const Vek_SystemLayout::Action& action) {
    if (!action) {
        return;
    }
    try {
        action();
    } catch (const std::exception& e) {
        Log::Error(std::string("Vek_SystemLayout: the action after the black-out failed: ") + e.what());
    }
}

}  // namespace

Node* Vek_SystemLayout::MakeBlackNode(const char* name) {
    Node* node = GetNode()->CreateChild(name);
    auto* sprite = node->AddComponent<Sprite>(std::string(kWhiteRect));
    sprite->SetColor(Color::Black());
    // Fixed in local units so the cover does not hang on the image file.
    sprite->SetSize({100, 100});
    return node;
}

void Vek_SystemLayout::Initialize() {
    self = this;

    // 8000 x 8000 units: whatever the window shows around the design area,
    // from a tall 1:2 window to a 32:9 one.
    Node* blackOut = MakeBlackNode("BlackOut");
    blackOutSR = blackOut->GetComponent<Sprite>();
    blackOutSR->SetColor(Color::Clear());
    blackOut->SetLocalScale({80, 80, 1});
    blackOut->SetLocalPosition({0, 0, 0});
    blackOut->SetActive(false);

    const Scene* scene = GetScene();
    if (scene && scene->GetScreen().IsDevelopmentBuild()) {
        Node* fps = GetNode()->CreateChild("FPS");
        fps->SetLocalPosition({-934, 520, -1});
        auto* label = fps->AddComponent<TextLabel>("0");
        label->SetColor({1, 0, 0, 1});
        label->SetAlignment(TextAlignment::Center);
        label->SetAnchor(TextAnchor::MiddleCenter);
        label->SetFontSize(360);
        FPSTM = label;
        StartRoutine(UpdateFPS());
    }
}

void Vek_SystemLayout::SetOverlayAlpha(float alpha) {
    if (Sprite* sprite = blackOutSR.Get()) {
        sprite->SetColor({0, 0, 0, alpha});
    }
}

void Vek_SystemLayout::BlackOut(Action finishAction) {
    Vek_SystemLayout* layer = self.Get();
    if (!layer || !layer->IsEnabled()) {
        RunGuarded(finishAction);
        return;
    }
    layer->StartRoutine(layer->BlackOutRoutine(std::move(finishAction)));
}

void Vek_SystemLayout::BlackIn() {
    Vek_SystemLayout* layer = self.Get();
    if (!layer || !layer->IsEnabled()) {
        return;
    }
    layer->StartRoutine(layer->BlackInRoutine());
}

Coroutine Vek_SystemLayout::BlackOutRoutine(Action finishAction) {
    SetOverlayAlpha(0);
    if (Sprite* sprite = blackOutSR.Get()) {
        sprite->GetNode()->SetActive(true);
    }
    AddAnimationTask("BlackOut", blackOutTime, 0, 0, 0, 1, Vek_Easing::Linear, {}, {},
                     [](float value) { SetOverlayAlpha(value); });
    co_await Seconds{blackOutTime};
    SetOverlayAlpha(1);
    co_await NextFrame{};
    RunGuarded(finishAction);
}

Coroutine Vek_SystemLayout::BlackInRoutine() {
    SetOverlayAlpha(1);
    AddAnimationTask("BlackIn", blackOutTime, 0, 0, 1, 0, Vek_Easing::Linear, {}, {},
                     [](float value) { SetOverlayAlpha(value); });
    co_await Seconds{blackOutTime};
    if (Sprite* sprite = blackOutSR.Get()) {
        sprite->GetNode()->SetActive(false);
    }
}

Coroutine Vek_SystemLayout::UpdateFPS() {
    double rest = 1;
    int count = -1;
    co_await NextFrame{};
    for (;;) {
        ++count;
        const Clock* clock = GetClock();
        rest -= clock ? clock->DeltaTime() : 0.0;
        if (rest < 0) {
            // The label's node may have been destroyed by someone else.
            if (TextLabel* label = FPSTM.Get()) {
                label->SetText(std::to_string(count));
            }
            rest = 1;
            count = -1;
        }
        co_await NextFrame{};
    }
}

void Vek_SystemLayout::Reset() {
    blackOutSR.Reset();
    self.Reset();
    blackOutTime = 0.2f;
}

}  // namespace pushfold
