/*
 * Switches a component on and off, runs its callbacks and keeps hold of its routines.
 * SetEnabledState is the centre: it sets the flag, queues Start if that has not run, calls the
 * callback and, when disabling, stops the routines. The scene's scheduler runs the routines, while
 * routines_ shares their states so that they can be stopped from here.
 */
#include "engine/Component.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/Log.h"

namespace pushfold {

Component::~Component() {
    StopAllRoutines();
}

Component::Component(const Component&) {}

void Component::AppendDrawItems(const Affine&, DrawList&) const {}

void Component::MarkBoundsChanged() {
    if (node_) {
        ++node_->boundsVersion_;
    }
}

Scene* Component::GetScene() const {
    return node_ ? node_->GetScene() : nullptr;
}

void Component::Destroy() {
    if (destroyed_ || !node_) {
        return;
    }
    node_->DestroyComponent(*this);
}

void Component::SetEnabledState(bool enabled) {
    if (enabled == enabled_ || destroyed_) {
        return;
    }
    // Set before the callback, since StartRoutine checks it: OnEnable may start routines, and
    // OnDisable is refused new ones.
    enabled_ = enabled;
    if (enabled) {
        if (!started_) {
            if (Scene* scene = GetScene()) {
                scene->QueueStart(*this);
            }
        }
        RunCallback("OnEnable", &Component::OnEnable);
    } else {
        RunCallback("OnDisable", &Component::OnDisable);
        // Reached even when OnDisable throws, because RunCallback swallows the exception.
        StopAllRoutines();
    }
}

void Component::RunCallback(const char* what, void (Component::*callback)()) {
    // A throwing callback must not leave the tree half switched: log it as
    // one line and carry on with the rest of the change.
    try {
        (this->*callback)();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " on \"" + (node_ ? node_->GetName() : std::string("?")) +
                   "\" failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " on \"" + (node_ ? node_->GetName() : std::string("?")) +
                   "\" failed");
    }
}

Routine Component::StartRoutine(Coroutine body) {
    Scene* scene = GetScene();
    if (!enabled_ || !scene) {
        Log::Warning("routine not started: \"" + (node_ ? node_->GetName() : std::string("?")) +
                     "\" is not active");
        return {};
    }
    // Keep the list short without scanning it on every start.
    if (routines_.size() >= 8 && routines_.size() % 8 == 0) {
        // Runs at sizes 8, 16, 24 and so on, dropping finished routines; live ones stay listed so
        // they can still be stopped.
        std::erase_if(routines_, [](const auto& s) { return s->done; });
    }
    auto state = scene->GetScheduler().Start(*this, std::move(body));
    if (!state) {
        return {};
    }
    // The first step has already run, so a body that never waits may be finished and needs no
    // tracking.
    if (!state->done) {
        routines_.push_back(state);
    }
    return Routine(std::move(state));
}

void Component::StopAllRoutines() {
    // Stopping runs local destructors, which may start or stop routines here.
    auto routines = std::move(routines_);
    routines_.clear();
    for (auto& state : routines) {
        if (!state->done && state->scheduler) {
            state->scheduler->Stop(*state);
        }
    }
}

const Clock* Component::GetClock() const {
    Scene* scene = GetScene();
    return scene ? &scene->GetClock() : nullptr;
}

}  // namespace pushfold
