#include "gametheory/NashCache.h"

#include <cmath>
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

NashCache::NashCache(SolveMode mode, SolverOptions options) : mode_(mode), options_(options) {}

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
        return found->second;
    }
    if (current_ && KeyOf(currentSpot_) == key) {
        return nullptr;
    }
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
        if (KeyOf(*it) == key) {
            // Asked again: it moves to the front.
            waiting_.erase(it);
            break;
        }
    }
    waiting_.push_front(spot);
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

void NashCache::Keep(const Key& key, std::shared_ptr<const SolvedSpot> solved) {
    if (solved_.insert_or_assign(key, std::move(solved)).second) {
        solvedOrder_.push_back(key);
    }
    while (solvedOrder_.size() > kKept) {
        solved_.erase(solvedOrder_.front());
        solvedOrder_.pop_front();
    }
}

void NashCache::Put(const SolvedSpot& solved) {
    std::lock_guard lock(mutex_);
    const Key key = KeyOf(solved.spot);
    std::erase_if(waiting_, [&](const PushFoldSpot& spot) { return KeyOf(spot) == key; });
    Keep(key, std::make_shared<const SolvedSpot>(solved));
}

bool NashCache::Busy() const {
    std::lock_guard lock(mutex_);
    return !waiting_.empty() || current_ != nullptr || working_;
}

void NashCache::SolveInSteps(int stepsPerPump) {
    std::lock_guard lock(mutex_);
    mode_ = SolveMode::kInSteps;
    stepsPerPump_ = stepsPerPump;
}

void NashCache::Pump(std::chrono::steady_clock::duration budget) {
    if (mode_ != SolveMode::kInSteps) {
        return;
    }
    const auto end = std::chrono::steady_clock::now() + budget;
    int steps = 0;
    do {
        if (!current_) {
            std::lock_guard lock(mutex_);
            if (waiting_.empty()) {
                return;
            }
            currentSpot_ = waiting_.front();
            waiting_.pop_front();
            current_ = std::make_unique<PushFoldSolver>(currentSpot_, options_);
        }
        if (current_->Step(1)) {
            auto solved = std::make_shared<const SolvedSpot>(SolvedSpot::Of(current_->Solution()));
            std::lock_guard lock(mutex_);
            Keep(KeyOf(currentSpot_), std::move(solved));
            current_.reset();
        }
        ++steps;
    } while (stepsPerPump_ > 0 ? steps < stepsPerPump_ : std::chrono::steady_clock::now() < end);
}

void NashCache::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
        if (stop_) {
            return;
        }
        const PushFoldSpot spot = waiting_.front();
        waiting_.pop_front();
        working_ = true;
        lock.unlock();
        std::shared_ptr<const SolvedSpot> solved;
        try {
            PushFoldSolver solver(spot, options_);
            while (!solver.Step(1)) {
                if (stop_) {
                    return;
                }
            }
            solved = std::make_shared<const SolvedSpot>(SolvedSpot::Of(solver.Solution()));
        } catch (const std::exception&) {
            // Checked when queued; what fails here (memory) leaves the spot unsolved.
        }
        lock.lock();
        working_ = false;
        if (solved) {
            Keep(KeyOf(spot), std::move(solved));
        }
    }
}

}  // namespace pushfold::gametheory
