#include "framework/Vek_TaskHost.h"

#include <cmath>
#include <utility>

#include "engine/Clock.h"
#include "engine/Node.h"

namespace pushfold {

namespace {

// The scheduler counts a wait as over within a microsecond of its end; the
// animation end uses the same slack so both agree on the finishing frame.
constexpr double kTimeSlack = 1e-6;

constexpr const char* kMoveX = "Internal_MoveX";
constexpr const char* kMoveY = "Internal_MoveY";
constexpr const char* kMoveZ = "Internal_MoveZ";

}  // namespace

Vek_TaskHost::Vek_TaskHost(const Vek_TaskHost& other) : ComponentOf(other) {}

const Vek_TaskHost::Action& Vek_TaskHost::NoAction() {
    static const Action none = [] {};
    return none;
}

const Vek_TaskHost::ValueAction& Vek_TaskHost::NoValueAction() {
    static const ValueAction none = [](float) {};
    return none;
}

double Vek_TaskHost::Now() const {
    const Clock* clock = GetClock();
    return clock ? clock->Time() : 0.0;
}

void Vek_TaskHost::AddAnimationTask(const std::string& tag, float duration, float waitTime, float cycle,
                                    float startValue, float endValue, EasingFunction animationFunc,
                                    Action readyAction, Action firstAction, ValueAction runningAction,
                                    Action finishAction) {
    auto task = std::make_shared<TaskBase>();
    task->type = TaskType::Animation;
    task->tag = tag;
    task->waitTime = waitTime;
    task->duration = duration;
    task->cycle = cycle;
    task->startValue = startValue;
    task->changeValue = endValue - startValue;
    task->animationFunc = animationFunc ? std::move(animationFunc) : EasingFunction(Vek_Easing::Empty);
    if (readyAction) {
        task->onReady = std::move(readyAction);
    }
    if (firstAction) {
        task->onStart = std::move(firstAction);
    }
    if (runningAction) {
        task->onUpdate = std::move(runningAction);
    }
    if (finishAction) {
        task->onFinished = std::move(finishAction);
    }
    Enqueue(std::move(task));
}

void Vek_TaskHost::AddWaitTask(const std::string& tag, float waitTime, Action firstAction,
                               Action finishAction) {
    auto task = std::make_shared<TaskBase>();
    task->type = TaskType::Wait;
    task->tag = tag;
    task->waitTime = waitTime;
    if (firstAction) {
        task->onStart = std::move(firstAction);
    }
    if (finishAction) {
        task->onFinished = std::move(finishAction);
    }
    Enqueue(std::move(task));
}

void Vek_TaskHost::Enqueue(TaskPtr task) {
    addTask = task;
    const std::string tag = task->tag;
    std::list<TaskPtr>& queue = taskList[tag];
    queue.push_back(std::move(task));
    // Only a task that heads an idle queue starts now; the rest wait their turn.
    if (queue.size() == 1) {
        TaskStart(tag);
    }
}

void Vek_TaskHost::RecordRoutine(const std::string& tag, Routine routine) {
    // A routine that already ended inside its first step may have started the
    // tag's next task, whose handle is recorded by now: keep that one.
    auto [it, inserted] = routineList.try_emplace(tag);
    if (inserted || routine.IsRunning()) {
        it->second = std::move(routine);
    }
}

void Vek_TaskHost::RemoveTask(const TaskPtr& task) {
    auto it = taskList.find(task->tag);
    if (it != taskList.end()) {
        it->second.remove(task);
    }
}

void Vek_TaskHost::TaskStart(const std::string& tag) {
    // A destroyed host runs no more callbacks; its routines are gone already.
    if (IsDestroyed()) {
        return;
    }
    auto it = taskList.find(tag);
    if (it == taskList.end() || it->second.empty()) {
        return;
    }
    TaskPtr head = it->second.front();
    if (head->type == TaskType::Animation) {
        if (head->waitTime == 0) {
            TaskFirstAction(head);
        } else {
            RecordRoutine(tag, StartRoutine(TaskReadyAction(head)));
        }
        return;
    }
    head->onStart();
    if (head->cancelled) {
        return;
    }
    RecordRoutine(tag, StartRoutine(TaskWaitAction(head)));
}

void Vek_TaskHost::TaskFirstAction(const TaskPtr& task) {
    task->onStart();
    if (task->cancelled) {
        return;
    }
    task->startTimeSec = Now();
    RecordRoutine(task->tag, StartRoutine(TaskRunningAction(task)));
}

float Vek_TaskHost::FinalValue(const TaskBase& task) {
    // At zero (or negative) duration t/d is 0/0; the end of the curve is what
    // a finished animation means, so evaluate it at its normalised end.
    if (!(task.duration > 0)) {
        return task.animationFunc(1.0f, task.startValue, task.changeValue, 1.0f);
    }
    return task.animationFunc(task.duration, task.startValue, task.changeValue, task.duration);
}

void Vek_TaskHost::TaskFinishAction(const TaskPtr& task) {
    task->onUpdate(FinalValue(*task));
    if (task->cancelled) {
        return;
    }
    FinishAndStartNext(task);
}

void Vek_TaskHost::FinishAndStartNext(const TaskPtr& task) {
    task->onFinished();
    // Removal comes after onFinished, so a task it adds under this tag queues
    // behind this one and is started below, not by its own add.
    RemoveTask(task);
    if (task->cancelled) {
        // onFinished dropped the queue; whatever it added since has started.
        return;
    }
    TaskStart(task->tag);
}

Coroutine Vek_TaskHost::TaskReadyAction(TaskPtr task) {
    task->onReady();
    if (task->cancelled) {
        co_return;
    }
    const double wait = task->waitTime;
    co_await Seconds{wait};
    if (task->cancelled) {
        co_return;
    }
    TaskFirstAction(task);
}

Coroutine Vek_TaskHost::TaskRunningAction(TaskPtr task) {
    for (;;) {
        const double now = Now();
        if (!(now + kTimeSlack < task->startTimeSec + task->duration)) {
            TaskFinishAction(task);
            co_return;
        }
        const auto elapsed = static_cast<float>(now - task->startTimeSec);
        task->onUpdate(task->animationFunc(elapsed, task->startValue, task->changeValue, task->duration));
        if (task->cancelled) {
            co_return;
        }
        if (task->cycle != 0) {
            const auto rest = static_cast<float>(task->startTimeSec + task->duration - now);
            TaskRunningAction_restTime = rest;
            const double wait = rest < task->cycle ? rest : task->cycle;
            co_await Seconds{wait};
        }
        co_await NextFrame{};
        if (task->cancelled) {
            co_return;
        }
    }
}

Coroutine Vek_TaskHost::TaskWaitAction(TaskPtr task) {
    const double wait = task->waitTime;
    co_await Seconds{wait};
    if (task->cancelled) {
        co_return;
    }
    FinishAndStartNext(task);
}

void Vek_TaskHost::TaskCancel(const std::string& tag) {
    auto routine = routineList.find(tag);
    auto queue = taskList.find(tag);
    // A tag's first task has no routine recorded while its first callbacks
    // run; a cancel from inside them still drops it.
    if (routine == routineList.end() && queue == taskList.end()) {
        return;
    }
    // Drop the queue before stopping: ending a routine frees its captures,
    // whose destructors must find the tag's state already settled.
    std::list<TaskPtr> dropped = std::exchange(taskList[tag], {});
    for (const TaskPtr& task : dropped) {
        task->cancelled = true;
    }
    if (routine != routineList.end()) {
        routine->second.Stop();  // the handle stays recorded
    }
}

void Vek_TaskHost::TaskAllClear() {
    auto routines = std::exchange(routineList, {});
    auto queues = std::exchange(taskList, {});
    for (auto& [tag, queue] : queues) {
        for (const TaskPtr& task : queue) {
            task->cancelled = true;
        }
    }
    for (auto& [tag, routine] : routines) {
        routine.Stop();
    }
}

void Vek_TaskHost::AddMoveTask(float duration, const Vector3& endPosition, EasingFunction animationFunc,
                               Action finishAction) {
    TaskCancel(kMoveX);
    TaskCancel(kMoveY);
    TaskCancel(kMoveZ);
    Node* node = GetNode();
    if (!node) {
        return;
    }
    // Each update writes one coordinate and keeps the other two as they are
    // now, so the three tags may run side by side.
    AddAnimationTask(kMoveX, duration, 0, 0, node->GetLocalPosition().x, endPosition.x, animationFunc, {}, {},
                     [node](float v) {
                         const Vector3 p = node->GetLocalPosition();
                         node->SetLocalPosition({v, p.y, p.z});
                     });
    AddAnimationTask(kMoveY, duration, 0, 0, node->GetLocalPosition().y, endPosition.y, animationFunc, {}, {},
                     [node](float v) {
                         const Vector3 p = node->GetLocalPosition();
                         node->SetLocalPosition({p.x, v, p.z});
                     });
    AddAnimationTask(
        kMoveZ, duration, 0, 0, node->GetLocalPosition().z, endPosition.z, std::move(animationFunc), {}, {},
        [node](float v) {
            const Vector3 p = node->GetLocalPosition();
            node->SetLocalPosition({p.x, p.y, v});
        },
        std::move(finishAction));
}

void Vek_TaskHost::AddMoveTaskBySpeed(float speed, const Vector3& endPosition, EasingFunction animationFunc,
                                      Action finishAction) {
    Node* node = GetNode();
    if (!node) {
        return;
    }
    const Vector3 p = node->GetLocalPosition();
    // Differences in float as the positions are; the root in double.
    const double dx = endPosition.x - p.x;
    const double dy = endPosition.y - p.y;
    const auto duration = static_cast<float>(std::fabs(std::sqrt(dx * dx + dy * dy) / speed));
    AddMoveTask(duration, endPosition, std::move(animationFunc), std::move(finishAction));
}

}  // namespace pushfold
