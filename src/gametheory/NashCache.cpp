#include "gametheory/NashCache.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <system_error>
#include <utility>

namespace pushfold::gametheory {

SolvedSpot SolvedSpot::Of(const PushFoldSolution& solution) {
    SolvedSpot solved;
    solved.spot = solution.spot;
    solved.push = solution.push;
    for (int behind = 1; behind <= solution.spot.Behind(); ++behind) {
        solved.call.push_back(solution.CallRange(behind, 0));
    }
    solved.exploitability = solution.Exploitability();
    return solved;
}

const ClassFrequencies& SolvedSpot::CallRange(int behind) const {
    static const ClassFrequencies kNever{};
    return behind >= 1 && behind <= static_cast<int>(call.size()) ? call[static_cast<size_t>(behind) - 1]
                                                                   : kNever;
}

SolveMode DefaultSolveMode() {
#ifdef __EMSCRIPTEN__
    return SolveMode::kInSteps;
#else
    return SolveMode::kBackground;
#endif
}

NashCache::NashCache(SolveMode mode, SolverOptions options, size_t capacity)
    : mode_(mode), options_(options), capacity_(std::max<size_t>(capacity, 1)) {}

NashCache::~NashCache() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

NashCache::Key NashCache::KeyOf(const PushFoldSpot& spot) {
    // Thousandths: the drills deal stacks in half big blinds and antes in thousandths.
    return {spot.players, spot.pusher, std::llround(spot.stack * 1000), std::llround(spot.ante * 1000),
            static_cast<int>(spot.payout)};
}

std::shared_ptr<const SolvedSpot> NashCache::Find(const PushFoldSpot& spot) {
    CheckSpot(spot);
    const Key key = KeyOf(spot);
    std::unique_lock lock(mutex_);
    if (auto found = solved_.find(key); found != solved_.end()) {
        solvedOrder_.splice(solvedOrder_.begin(), solvedOrder_, found->second);
        return found->second->second;
    }
    const auto queued = std::find_if(waiting_.begin(), waiting_.end(),
                                     [&](const Pending& pending) { return pending.key == key && !pending.dropped; });
    if (queued != waiting_.end()) {
        // Asked again: it moves to the front, its progress with it.
        waiting_.splice(waiting_.begin(), waiting_, queued);
    } else {
        waiting_.push_front(Pending{key, spot, nullptr});
    }
    if (mode_ == SolveMode::kBackground) {
        if (!worker_.joinable()) {
            try {
                worker_ = std::thread([this] { Work(); });
            } catch (const std::system_error&) {
                // No thread to be had: the spot is solved in steps, as in the web build.
                mode_ = SolveMode::kInSteps;
                return nullptr;
            }
        }
        lock.unlock();
        wake_.notify_one();
    }
    return nullptr;
}

std::shared_ptr<const SolvedSpot> NashCache::Solve(const PushFoldSpot& spot) {
    CheckSpot(spot);
    const Key key = KeyOf(spot);
    {
        std::lock_guard lock(mutex_);
        if (auto found = solved_.find(key); found != solved_.end()) {
            solvedOrder_.splice(solvedOrder_.begin(), solvedOrder_, found->second);
            return found->second->second;
        }
    }
    auto solved = std::make_shared<const SolvedSpot>(SolvedSpot::Of(SolvePushFold(spot, options_)));
    std::lock_guard lock(mutex_);
    Unqueue(key);
    Keep(key, solved);
    return solved;
}

void NashCache::Keep(const Key& key, std::shared_ptr<const SolvedSpot> solved) {
    if (auto found = solved_.find(key); found != solved_.end()) {
        found->second->second = std::move(solved);
        solvedOrder_.splice(solvedOrder_.begin(), solvedOrder_, found->second);
        return;
    }
    solvedOrder_.emplace_front(key, std::move(solved));
    solved_.emplace(key, solvedOrder_.begin());
    while (solvedOrder_.size() > capacity_) {
        solved_.erase(solvedOrder_.back().first);
        solvedOrder_.pop_back();
    }
}

void NashCache::Unqueue(const Key& key) {
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->key != key) {
            ++it;
        } else if (it->inHand) {
            (it++)->dropped = true;
        } else {
            it = waiting_.erase(it);
        }
    }
}

void NashCache::Put(const SolvedSpot& solved) {
    std::lock_guard lock(mutex_);
    const Key key = KeyOf(solved.spot);
    Unqueue(key);
    Keep(key, std::make_shared<const SolvedSpot>(solved));
}

bool NashCache::Waiting() const {
    return std::any_of(waiting_.begin(), waiting_.end(), [](const Pending& pending) { return !pending.dropped; });
}

bool NashCache::Busy() const {
    std::lock_guard lock(mutex_);
    return Waiting();
}

size_t NashCache::Size() const {
    std::lock_guard lock(mutex_);
    return solved_.size();
}

void NashCache::SolveInSteps(int stepsPerPump) {
    {
        std::lock_guard lock(mutex_);
        mode_ = SolveMode::kInSteps;
        stepsPerPump_ = stepsPerPump;
    }
    wake_.notify_all();
}

NashCache::Stepped NashCache::StepFront(std::unique_lock<std::mutex>& lock,
                          std::optional<std::chrono::steady_clock::duration> budget) {
    const auto front = std::find_if(waiting_.begin(), waiting_.end(),
                                    [](const Pending& pending) { return !pending.dropped && !pending.inHand; });
    if (front == waiting_.end()) {
        return Stepped::kNothing;
    }
    Pending& pending = *front;
    pending.inHand = true;
    if (!pending.solver) {
        // Only the newest few overtaken solves keep their progress.
        size_t kept = 0;
        for (Pending& other : waiting_) {
            if (&other != &pending && other.solver && !other.inHand && ++kept > kSetAside) {
                other.solver.reset();
            }
        }
    }
    lock.unlock();
    bool done = false;
    std::shared_ptr<const SolvedSpot> solved;
    try {
        if (!pending.solver) {
            pending.solver = std::make_unique<PushFoldSolver>(pending.spot, options_);
        }
        done = budget ? pending.solver->StepFor(*budget) : pending.solver->Step(1);
        if (done) {
            solved = std::make_shared<const SolvedSpot>(SolvedSpot::Of(pending.solver->Solution()));
        }
    } catch (const std::exception&) {
        // Checked when queued; what fails here (memory) leaves the spot unsolved.
        done = true;
    }
    lock.lock();
    pending.inHand = false;
    if (solved && !pending.dropped) {
        Keep(pending.key, std::move(solved));
    }
    if (done || pending.dropped) {
        waiting_.erase(std::find_if(waiting_.begin(), waiting_.end(),
                                    [&](const Pending& other) { return &other == &pending; }));
        return Stepped::kSolved;
    }
    return Stepped::kStepped;
}

void NashCache::Pump(std::chrono::steady_clock::duration budget) {
    std::unique_lock lock(mutex_);
    if (mode_ != SolveMode::kInSteps) {
        return;
    }
    const auto end = std::chrono::steady_clock::now() + budget;
    if (stepsPerPump_ > 0) {
        // Counted steps are whole iterations, the same on every machine.
        for (int steps = 0; steps < stepsPerPump_; ++steps) {
            if (StepFront(lock, std::nullopt) == Stepped::kNothing) {
                return;
            }
        }
        return;
    }
    // A budget is spent in slices of an iteration, so no frame waits for a
    // whole one; what a finished spot leaves goes to the next.
    Stepped stepped = Stepped::kNothing;
    do {
        stepped = StepFront(lock, end - std::chrono::steady_clock::now());
    } while (stepped == Stepped::kSolved && std::chrono::steady_clock::now() < end);
}

void NashCache::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || mode_ != SolveMode::kBackground || Waiting(); });
        if (stop_ || mode_ != SolveMode::kBackground) {
            return;
        }
        StepFront(lock, std::nullopt);
    }
}

}  // namespace pushfold::gametheory
