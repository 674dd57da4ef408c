#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>
#include <vector>

#include "gametheory/HandRange.h"
#include "gametheory/PushFoldSolver.h"
#include "gametheory/PushFoldSpot.h"

namespace pushfold::gametheory {

// What the screens keep of a solved spot: the pusher's range and each player
// behind's call range when nobody has called yet (a tenth of the solver's
// full answer, which also holds the overcalls).
struct SolvedSpot {
    PushFoldSpot spot;
    ClassFrequencies push{};
    std::vector<ClassFrequencies> call;  // [behind - 1]
    double exploitability = 0;

    static SolvedSpot Of(const PushFoldSolution& solution);
    // Players behind count from 1; any other reads as calling nothing.
    const ClassFrequencies& CallRange(int behind) const;
};

// How a cache solves what it is asked for.
enum class SolveMode {
    kBackground,  // one worker thread: the frame never waits (in steps if none starts)
    kInSteps,     // only inside Pump, a little each frame (a build with one thread)
};

// The build's mode: in steps where threads cannot start (the web), else in the background.
SolveMode DefaultSolveMode();

// Solved spots by spot, and the spots waiting to be solved. Spots are told
// apart to a thousandth of a big blind in stack and ante, the drills' own
// unit. Find answers at once: the solution when it is known, else null, and
// the spot is queued (the spot asked for last is solved first, as it is the
// one on screen; a solve it overtakes is set aside with its progress and
// resumes later). Solved spots are kept, the least recently asked for let go
// past the capacity, so a spot met again shows its answer in the frame that
// asks. Safe to use from one thread; the worker is its own.
class NashCache {
public:
    static constexpr size_t kKept = 512;
    // Solves overtaken keep their progress up to this many; older ones start over.
    static constexpr size_t kSetAside = 3;

    explicit NashCache(SolveMode mode = DefaultSolveMode(), SolverOptions options = {}, size_t capacity = kKept);
    ~NashCache();
    NashCache(const NashCache&) = delete;
    NashCache& operator=(const NashCache&) = delete;

    // Throws SpotError for a spot the solver refuses; nothing is queued then.
    std::shared_ptr<const SolvedSpot> Find(const PushFoldSpot& spot);
    // Queues a spot (as Find does) without asking for the answer now.
    void Request(const PushFoldSpot& spot) { (void)Find(spot); }
    // The answer, solved now on the calling thread unless kept (tools, tables
    // of many spots); throws SpotError.
    std::shared_ptr<const SolvedSpot> Solve(const PushFoldSpot& spot);
    // From now on solve only inside Pump, `stepsPerPump` solver steps each
    // time, or for Pump's budget when 0: a run that must repeat exactly (the
    // script driver, tests) counts steps. Call it before the first Find.
    void SolveInSteps(int stepsPerPump = 0);
    // In steps: solves for about `budget` in slices of an iteration, or the
    // counted steps, whole iterations (at least one slice or step when a
    // spot waits). In the background: nothing to do.
    void Pump(std::chrono::steady_clock::duration budget);
    // Spots queued or being solved.
    bool Busy() const;
    // Keeps an answer as if solved (tests, precomputed spots).
    void Put(const SolvedSpot& solved);
    // Solved spots kept.
    size_t Size() const;

private:
    using Key = std::tuple<int, int, int64_t, int64_t, int>;
    static Key KeyOf(const PushFoldSpot& spot);
    // A spot waiting, with its solve so far once started.
    struct Pending {
        Key key;
        PushFoldSpot spot;
        std::unique_ptr<PushFoldSolver> solver;
        bool inHand = false;   // being stepped, outside the lock
        bool dropped = false;  // answered meanwhile (Put, Solve): let go once back
    };
    void Keep(const Key& key, std::shared_ptr<const SolvedSpot> solved);
    void Unqueue(const Key& key);
    // A spot waits or is being solved (the lock held).
    bool Waiting() const;
    // One solver step of the spot in front (a whole iteration, or slices of
    // one within `budget`), the lock let go around it.
    enum class Stepped { kNothing, kStepped, kSolved };  // kSolved: the spot left the queue
    Stepped StepFront(std::unique_lock<std::mutex>& lock, std::optional<std::chrono::steady_clock::duration> budget);
    void Work();

    SolveMode mode_;
    int stepsPerPump_ = 0;
    const SolverOptions options_;
    const size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    // Most recently asked for first; the map finds an entry of the list.
    std::list<std::pair<Key, std::shared_ptr<const SolvedSpot>>> solvedOrder_;
    std::map<Key, decltype(solvedOrder_)::iterator> solved_;
    std::list<Pending> waiting_;  // newest first; entries keep their place while stepped
    std::atomic<bool> stop_ = false;
    std::thread worker_;
};

}  // namespace pushfold::gametheory
