#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"
#include "framework/Vek_Easing.h"

namespace pushfold {

// The base of every component that waits or animates. Tasks are grouped by a
// tag: the tasks of one tag form a queue and run one after another, tasks of
// different tags run side by side. They run as routines of this component on
// the scene's clock, so they stop silently when the node is deactivated or
// destroyed.
//
// A routine stopped by deactivation leaves its task at the head of the tag's
// queue: later tasks of that tag wait behind it until TaskCancel or
// TaskAllClear drops the queue.
class Vek_TaskHost : public ComponentOf<Vek_TaskHost> {
public:
    static constexpr std::string_view kTypeName = "Vek_TaskHost";

    using Action = std::function<void()>;
    using ValueAction = std::function<void(float)>;
    // Any curve of the same shape as the Vek_Easing ones.
    using EasingFunction = std::function<float(float, float, float, float)>;

    enum class TaskType { Wait = 0, Animation = 1 };

    struct TaskBase {
        TaskType type = TaskType::Wait;
        std::string tag;
        double startTimeSec = 0;  // the clock's own precision
        float waitTime = 0;
        float duration = 0;
        float cycle = 0;
        float startValue = 0;
        float changeValue = 0;
        EasingFunction animationFunc;
        Action onReady = NoAction();
        Action onStart = NoAction();
        ValueAction onUpdate = NoValueAction();
        Action onFinished = NoAction();
        // Set when the task's queue is dropped; its routine ends at the next
        // check and calls nothing more, even if its handle was not recorded.
        bool cancelled = false;
    };
    using TaskPtr = std::shared_ptr<TaskBase>;

    Vek_TaskHost() = default;
    // A copy starts with no tasks: the original's tasks stay with it.
    Vek_TaskHost(const Vek_TaskHost& other);

    void AddAnimationTask(const std::string& tag, float duration, float waitTime = 0, float cycle = 0,
                          float startValue = 0, float endValue = 0, EasingFunction animationFunc = {},
                          Action readyAction = {}, Action firstAction = {}, ValueAction runningAction = {},
                          Action finishAction = {});
    void AddWaitTask(const std::string& tag, float waitTime, Action firstAction = {},
                     Action finishAction = {});
    // Stops the tag's running task and drops its queue; no callback runs.
    void TaskCancel(const std::string& tag);
    // Stops every task and forgets every tag.
    void TaskAllClear();
    // Moves this node (local coordinates) under the tags "Internal_MoveX",
    // "Internal_MoveY" and "Internal_MoveZ"; finishAction runs once, at the end.
    void AddMoveTask(float duration, const Vector3& endPosition, EasingFunction animationFunc,
                     Action finishAction);
    // The same move; the duration is the x-y distance over the speed.
    void AddMoveTaskBySpeed(float speed, const Vector3& endPosition, EasingFunction animationFunc,
                            Action finishAction);

    // Shared do-nothing callbacks, made once: a task with defaults allocates
    // only itself and its routine.
    static const Action& NoAction();
    static const ValueAction& NoValueAction();

    std::map<std::string, std::list<TaskPtr>> taskList;
    std::map<std::string, Routine> routineList;
    TaskPtr addTask;
    float TaskRunningAction_restTime = 0;

protected:
    void TaskStart(const std::string& tag);
    void TaskFirstAction(const TaskPtr& task);
    void TaskFinishAction(const TaskPtr& task);
    Coroutine TaskReadyAction(TaskPtr task);
    Coroutine TaskRunningAction(TaskPtr task);
    Coroutine TaskWaitAction(TaskPtr task);

private:
    void Enqueue(TaskPtr task);
    void RecordRoutine(const std::string& tag, Routine routine);
    void RemoveTask(const TaskPtr& task);
    // onFinished, then the tag's next task unless the queue was dropped.
    void FinishAndStartNext(const TaskPtr& task);
    double Now() const;
    static float FinalValue(const TaskBase& task);
};

}  // namespace pushfold
