#include "gametheory/PushFoldSolver.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <span>
#include <utility>

#include "gametheory/PreflopEquity.h"

namespace pushfold::gametheory {

namespace {

constexpr size_t kN = kClassCount;
using Vec = std::array<float, kN>;

// Class against class, both ways the solver needs it: the chance that the
// opponent holds class o when the player holds h (card removal exact), and
// that chance times the player's share of the pot.
struct ClassTables {
    std::vector<float> given;     // [h * 169 + o]
    std::vector<float> winShare;  // given * equity
    Vec prior{};                  // a class's share of all holdings

    static const ClassTables& Get() {
        static const ClassTables tables = [] {
            ClassTables made;
            made.given.assign(kN * kN, 0);
            made.winShare.assign(kN * kN, 0);
            const ClassEquityTable& equity = ClassEquityTable::Get();
            for (int h = 0; h < kClassCount; ++h) {
                made.prior[static_cast<size_t>(h)] = static_cast<float>(ComboCountOf(h)) / kComboCount;
                for (int o = 0; o < kClassCount; ++o) {
                    int pairs = 0;
                    for (const HoleCards& mine : CombosOf(h)) {
                        for (const HoleCards& theirs : CombosOf(o)) {
                            pairs += (mine.Mask() & theirs.Mask()) == 0;
                        }
                    }
                    // 1,225 holdings are left for one opponent.
                    const double chance = static_cast<double>(pairs) / (ComboCountOf(h) * 1225.0);
                    const size_t at = static_cast<size_t>(h) * kN + static_cast<size_t>(o);
                    made.given[at] = static_cast<float>(chance);
                    made.winShare[at] = static_cast<float>(chance * equity.Equity(h, o));
                }
            }
            return made;
        }();
        return tables;
    }
};

// out[h] = sum over o of matrix[h][o] * weights[o].
void Apply(const std::vector<float>& matrix, const Vec& weights, Vec& out) {
    for (size_t h = 0; h < kN; ++h) {
        const float* row = matrix.data() + h * kN;
        float sum = 0;
        for (size_t o = 0; o < kN; ++o) {
            sum += row[o] * weights[o];
        }
        out[h] = sum;
    }
}

}  // namespace

// Enough callers that a further one is rare (the solution reports how
// rare): callers come with the dead money against the stack, the M point.
int AutoCallers(const PushFoldSpot& spot) {
    const double m = spot.stack / (kSmallBlind + 1 + spot.players * spot.ante);
    const int callers = m >= 8 ? 2 : m >= 4 ? 3 : m >= 2.5 ? 4 : m >= 1.5 ? 5 : kFullTable;
    return std::min(spot.Behind(), callers);
}

// A solve whose cap on callers cut more than this starts again with one more.
constexpr double kMostTruncation = 0.008;

struct PushFoldSolver::Impl {
    PushFoldSpot spot;
    SolverOptions options;
    SpotValues values;
    const ClassTables& tables = ClassTables::Get();
    const BoardSample& sample;

    int behind = 0;  // k
    int cap = 0;     // callers modelled
    int startBlinds = 0;
    std::vector<int> flagOf;  // [l]: 1 small blind, 2 big blind, else 0

    // Information sets: 0 the pusher, then (l, c) for l = 1..k, c < min(l, cap).
    std::vector<std::vector<int>> setOf;  // [l][c] -> set, or -1
    int sets = 0;
    std::vector<Vec> strategy, regretCall, regretFold, average;
    double averageWeight = 0;
    int iterations = 0;
    bool done = false;
    std::vector<double> lastExploitability;
    Vec lastPushGain{};  // the pusher's push less fold, per class, at the last check

    // Scratch, reused by each evaluation.
    struct Values {
        std::vector<Vec> call, fold;  // by set
    };

    Impl(const PushFoldSpot& s, const SolverOptions& o, int callers = 0)
        : spot(s),
          options(o),
          values(SpotValues::Of(s)),
          sample(o.boards != nullptr ? *o.boards : BoardSample::Get()) {
        if (options.target <= 0) {
            // At nine seats, in proportion to what a pot of two holds past
            // that of 10 BB without antes: the values grow with it.
            const double stakes = spot.stack + kSmallBlind + 1 + spot.players * spot.ante;
            options.target = spot.players == 2 ? 0.0002 : 0.002 * std::max(1.0, stakes / 11.5);
        }
        behind = spot.Behind();
        cap = callers > 0              ? std::min(callers, behind)
              : options.maxCallers > 0 ? std::min(options.maxCallers, behind)
                                       : AutoCallers(spot);
        startBlinds = spot.pusher == spot.players - 2 ? 1 : 0;
        flagOf.assign(static_cast<size_t>(behind) + 2, 0);
        for (int l = 1; l <= behind; ++l) {
            const int seat = spot.pusher + l;
            flagOf[static_cast<size_t>(l)] = seat == spot.players - 2 ? 1 : seat == spot.players - 1 ? 2 : 0;
        }
        setOf.assign(static_cast<size_t>(behind) + 1, {});
        sets = 1;
        for (int l = 1; l <= behind; ++l) {
            for (int c = 0; c < std::min(l, cap); ++c) {
                setOf[static_cast<size_t>(l)].push_back(sets++);
            }
        }
        reachable.assign(static_cast<size_t>(behind) + 2, {});
        for (int l = 1; l <= behind + 1; ++l) {
            for (int c = 0; c <= behind; ++c) {
                for (int f = 0; f < 4; ++f) {
                    if (Reachable(l, c, f)) {
                        reachable[static_cast<size_t>(l)].push_back({c, f});
                    }
                }
            }
        }
        Vec half;
        half.fill(0.5f);
        Vec zero{};
        strategy.assign(static_cast<size_t>(sets), half);
        regretCall.assign(static_cast<size_t>(sets), zero);
        regretFold.assign(static_cast<size_t>(sets), zero);
        average.assign(static_cast<size_t>(sets), zero);
    }

    struct Point {
        int c;
        int f;
    };
    std::vector<std::vector<Point>> reachable;  // [l], l = 1 .. k + 1

    int Set(int l, int c) const {
        const auto& row = setOf[static_cast<size_t>(l)];
        return c < static_cast<int>(row.size()) ? row[static_cast<size_t>(c)] : -1;
    }

    // States before player l acts (l = k + 1: the end): c callers behind the
    // pusher so far, f the blinds among the players all in.
    int States() const { return (behind + 1) * 4; }
    static int State(int c, int f) { return c * 4 + f; }
    bool Reachable(int l, int c, int f) const {
        if (c > std::min(l - 1, cap)) {
            return false;
        }
        const bool sbActed = startBlinds == 1 || (spot.players - 2 - spot.pusher) < l;
        const bool bbActed = (spot.players - 1 - spot.pusher) < l;
        if (startBlinds == 1 && (f & 1) == 0) {
            return false;
        }
        if (!sbActed && (f & 1) != 0) {
            return false;
        }
        if (!bbActed && (f & 2) != 0) {
            return false;
        }
        return true;
    }

    using Layer = std::vector<Vec>;   // by State
    using Pass = std::vector<Layer>;  // by l = 1 .. k + 1

    // Per player and callers before: the chance of a call (given the
    // player's class) and, for the win passes, of a call the player beats.
    struct Moves {
        std::vector<std::vector<Vec>> call;  // [l][c]
    };

    // Values from each state to the end of the hand: `terminal` at the end,
    // each player folding with 1 - call and calling with `go`.
    void Backward(const std::vector<double>& terminal, const Moves& calls, const Moves& go, Pass& out) const {
        const size_t k = static_cast<size_t>(behind);
        Shape(out);
        for (const Point& at : reachable[k + 1]) {
            const size_t state = static_cast<size_t>(State(at.c, at.f));
            out[k + 1][state].fill(static_cast<float>(terminal[state]));
        }
        for (int l = behind; l >= 1; --l) {
            const Layer& next = out[static_cast<size_t>(l) + 1];
            Layer& here = out[static_cast<size_t>(l)];
            const int flag = flagOf[static_cast<size_t>(l)];
            for (const Point& at : reachable[static_cast<size_t>(l)]) {
                float* __restrict u = here[static_cast<size_t>(State(at.c, at.f))].data();
                const float* __restrict stay = next[static_cast<size_t>(State(at.c, at.f))].data();
                if (at.c >= cap || Set(l, at.c) < 0) {
                    std::copy(stay, stay + kN, u);
                    continue;
                }
                const float* __restrict q =
                    calls.call[static_cast<size_t>(l)][static_cast<size_t>(at.c)].data();
                const float* __restrict p = go.call[static_cast<size_t>(l)][static_cast<size_t>(at.c)].data();
                const float* __restrict move = next[static_cast<size_t>(State(at.c + 1, at.f | flag))].data();
                for (size_t h = 0; h < kN; ++h) {
                    u[h] = (1 - q[h]) * stay[h] + p[h] * move[h];
                }
            }
        }
    }

    // Chances of reaching each state before player l: the pusher's push (or
    // push that the player beats) is `start`; calls go with `go`, or end the
    // path when it is null.
    void Forward(const Vec& start, const Moves& calls, const Moves* go, Pass& out) const {
        Shape(out);
        for (const Point& at : reachable[1]) {
            out[1][static_cast<size_t>(State(at.c, at.f))].fill(0);
        }
        out[1][static_cast<size_t>(State(0, startBlinds))] = start;
        for (int l = 1; l <= behind; ++l) {
            const Layer& here = out[static_cast<size_t>(l)];
            Layer& next = out[static_cast<size_t>(l) + 1];
            const int flag = flagOf[static_cast<size_t>(l)];
            // Each state after player l from the one or two it can come from.
            for (const Point& at : reachable[static_cast<size_t>(l) + 1]) {
                float* __restrict to = next[static_cast<size_t>(State(at.c, at.f))].data();
                const bool stays = Reachable(l, at.c, at.f) && (flag == 0 || (at.f & flag) == 0);
                const bool moves = go != nullptr && at.c >= 1 && (flag == 0 || (at.f & flag) != 0) &&
                                   Reachable(l, at.c - 1, at.f & ~flag) && at.c - 1 < cap &&
                                   Set(l, at.c - 1) >= 0;
                if (stays) {
                    const float* __restrict a = here[static_cast<size_t>(State(at.c, at.f))].data();
                    if (at.c >= cap || Set(l, at.c) < 0) {
                        std::copy(a, a + kN, to);
                    } else {
                        const float* __restrict q =
                            calls.call[static_cast<size_t>(l)][static_cast<size_t>(at.c)].data();
                        for (size_t h = 0; h < kN; ++h) {
                            to[h] = a[h] * (1 - q[h]);
                        }
                    }
                } else {
                    std::fill(to, to + kN, 0.0f);
                }
                if (moves) {
                    const float* __restrict a =
                        here[static_cast<size_t>(State(at.c - 1, at.f & ~flag))].data();
                    const float* __restrict p =
                        go->call[static_cast<size_t>(l)][static_cast<size_t>(at.c - 1)].data();
                    for (size_t h = 0; h < kN; ++h) {
                        to[h] += a[h] * p[h];
                    }
                }
            }
        }
    }

    void Shape(Pass& pass) const {
        const size_t layers = static_cast<size_t>(behind) + 2;
        if (pass.size() != layers) {
            pass.assign(layers, Layer(static_cast<size_t>(States())));
        }
    }

    std::vector<double> Terminal(const auto& pick) const {
        std::vector<double> terminal(static_cast<size_t>(States()), 0.0);
        for (int c = 0; c <= behind; ++c) {
            for (int f = 0; f < 4; ++f) {
                terminal[static_cast<size_t>(State(c, f))] = pick(c + 1, static_cast<size_t>(f));
            }
        }
        return terminal;
    }

    // Both actions' values at every information set, per class, for the
    // strategies given; each value is the player's expected result given the
    // class, weighted by the chance the others bring the hand there.
    // The board part of the last evaluation, kept for iterations that reuse it.
    struct Multiway {
        Vec push{};
        std::vector<Vec> call;
    };
    mutable Multiway lastMultiway;

    // The win share in pots of three or more, averaged over the sample:
    // what every board reads, set up once, then the boards a slice at a time.
    // Each range as shares of all holdings, and the factor that turns a
    // board's beaten share into the class table's chance of the move.
    struct Range {
        Vec weight{};
        Vec scale{};
    };
    struct BoardPass {
        const Moves* calls = nullptr;
        const std::vector<double>* multiway = nullptr;
        Range pushRange;
        std::vector<std::vector<Range>> callRanges;
        std::span<const BoardSample::Board> boards;
        Vec freeScale{};
        Vec heroScale{};
        Moves beaten;
        Vec pushBeaten{};
        Pass ahead, rest;
        std::vector<const Range*> all;
        std::vector<Vec*> outs;
        size_t ranges = 0;
        std::vector<float> side;
        std::vector<float> prefix;
        std::array<size_t, kN> low{};
        std::array<size_t, kN> high{};
        Vec weigh{};
        size_t next = 0;  // the first board not summed yet
    };

    // Not to be moved once set up: it points into itself.
    std::unique_ptr<BoardPass> BoardSetup(const std::vector<Vec>& play, const Moves& calls, const Vec& pushes,
                                          const std::vector<double>& multiway, size_t boardsUsed) const {
        auto made = std::make_unique<BoardPass>();
        BoardPass& pass = *made;
        pass.calls = &calls;
        pass.multiway = &multiway;
        const size_t k = static_cast<size_t>(behind);
        auto rangeOf = [&](const Vec& strategy, const Vec& given) {
            Range range;
            float total = 0;
            for (size_t o = 0; o < kN; ++o) {
                range.weight[o] = tables.prior[o] * strategy[o];
                total += range.weight[o];
            }
            for (size_t h = 0; h < kN; ++h) {
                range.scale[h] = total > 0 ? given[h] / total : 0;
            }
            return range;
        };
        Range& pushRange = pass.pushRange;
        pushRange = rangeOf(play[0], pushes);
        auto& callRanges = pass.callRanges;
        callRanges.resize(k + 1);
        for (int l = 1; l <= behind; ++l) {
            for (int c = 0; c < std::min(l, cap); ++c) {
                callRanges[static_cast<size_t>(l)].push_back(
                    rangeOf(play[static_cast<size_t>(Set(l, c))],
                            calls.call[static_cast<size_t>(l)][static_cast<size_t>(c)]));
            }
        }
        // A board weighs for a class by the holdings it leaves, against the
        // share a board leaves on average.
        pass.boards = std::span<const BoardSample::Board>(sample.Boards().data(),
                                                          std::min(boardsUsed, sample.Boards().size()));
        const std::span<const BoardSample::Board> boards = pass.boards;
        std::array<double, kN> freeTotals{};
        for (const BoardSample::Board& board : boards) {
            for (size_t h = 0; h < kN; ++h) {
                freeTotals[h] += board.free[h];
            }
        }
        Vec& freeScale = pass.freeScale;
        Vec& heroScale = pass.heroScale;
        for (size_t h = 0; h < kN; ++h) {
            const double mean = freeTotals[h] / static_cast<double>(boards.size());
            freeScale[h] = mean > 0 ? static_cast<float>(1 / mean) : 0;
            heroScale[h] = mean > 0 ? static_cast<float>(1 / freeTotals[h]) : 0;
        }
        Moves& beaten = pass.beaten;
        beaten.call.assign(k + 1, std::vector<Vec>(k + 1, Vec{}));
        Vec& pushBeaten = pass.pushBeaten;
        // All ranges side by side, so that one pass over a board's order
        // sums them all: range r of holding o at [o * ranges + r].
        std::vector<const Range*>& all = pass.all;
        all = {&pushRange};
        std::vector<Vec*>& outs = pass.outs;
        outs = {&pushBeaten};
        for (int l = 1; l <= behind; ++l) {
            for (int c = 0; c < std::min(l, cap); ++c) {
                all.push_back(&callRanges[static_cast<size_t>(l)][static_cast<size_t>(c)]);
                outs.push_back(&beaten.call[static_cast<size_t>(l)][static_cast<size_t>(c)]);
            }
        }
        const size_t ranges = pass.ranges = all.size();
        std::vector<float>& side = pass.side;
        side.assign(kN * ranges, 0.0f);
        for (size_t o = 0; o < kN; ++o) {
            for (size_t r = 0; r < ranges; ++r) {
                side[o * ranges + r] = all[r]->weight[o] * freeScale[o];
            }
        }
        pass.prefix.assign((kN + 1) * ranges, 0.0f);
        return made;
    }

    // Sums up to `count` more boards into pushOut and callOut; true once every board is in.
    bool RunBoards(BoardPass& pass, size_t count, Vec& pushOut, std::vector<Vec>& callOut) const {
        const Moves& calls = *pass.calls;
        const std::vector<double>& multiway = *pass.multiway;
        const size_t ranges = pass.ranges;
        const auto& side = pass.side;
        auto& prefix = pass.prefix;
        auto& low = pass.low;
        auto& high = pass.high;
        auto& weigh = pass.weigh;
        const auto& heroScale = pass.heroScale;
        const auto& outs = pass.outs;
        const auto& all = pass.all;
        auto& beaten = pass.beaten;
        auto& rest = pass.rest;
        auto& ahead = pass.ahead;
        const auto& pushBeaten = pass.pushBeaten;
        const size_t end = std::min(pass.boards.size(), pass.next + count);
        for (; pass.next < end; ++pass.next) {
            const BoardSample::Board& board = pass.boards[pass.next];
            for (size_t h = 0; h < kN; ++h) {
                weigh[h] = board.free[h] * heroScale[h];
            }
            for (size_t i = 0; i < kN; ++i) {
                const size_t o = board.order[i];
                const float free = board.free[o];
                const float* __restrict from = prefix.data() + i * ranges;
                const float* __restrict add = side.data() + o * ranges;
                float* __restrict to = prefix.data() + (i + 1) * ranges;
                for (size_t r = 0; r < ranges; ++r) {
                    to[r] = from[r] + free * add[r];
                }
            }
            for (size_t h = 0; h < kN; ++h) {
                low[h] = board.below[h] * ranges;
                high[h] = (board.below[h] + board.tied[h]) * ranges;
            }
            for (size_t r = 0; r < ranges; ++r) {
                float* __restrict out = outs[r]->data();
                const float* __restrict scale = all[r]->scale.data();
                const float* __restrict sums = prefix.data() + r;
                for (size_t h = 0; h < kN; ++h) {
                    out[h] = 0.5f * (sums[low[h]] + sums[high[h]]) * scale[h];
                }
            }
            Backward(multiway, calls, beaten, rest);
            const Vec& u = rest[1][static_cast<size_t>(State(0, startBlinds))];
            for (size_t h = 0; h < kN; ++h) {
                pushOut[h] += weigh[h] * u[h];
            }
            Forward(pushBeaten, calls, &beaten, ahead);
            for (int l = 1; l <= behind; ++l) {
                const int flag = flagOf[static_cast<size_t>(l)];
                for (int c = 0; c < std::min(l, cap); ++c) {
                    Vec& out = callOut[static_cast<size_t>(Set(l, c))];
                    for (int f = 0; f < 4; ++f) {
                        if (!Reachable(l, c, f)) {
                            continue;
                        }
                        const float* __restrict a =
                            ahead[static_cast<size_t>(l)][static_cast<size_t>(State(c, f))].data();
                        const float* __restrict b =
                            rest[static_cast<size_t>(l) + 1][static_cast<size_t>(State(c + 1, f | flag))]
                                .data();
                        const float* __restrict w = weigh.data();
                        float* __restrict sum = out.data();
                        for (size_t h = 0; h < kN; ++h) {
                            sum[h] += w[h] * a[h] * b[h];
                        }
                    }
                }
            }
        }
        return pass.next == pass.boards.size();
    }


    // One evaluation under way: what the boards need and what the end
    // reads, kept between slices. Not to be moved: the board pass points into it.
    struct Evaluation {
        std::vector<Vec> play;
        Moves calls, exact;
        Vec pushes{}, pushWins{};
        std::vector<double> multiway;
        Pass reach, reachHeadsUp, lose, twoWin;
        std::array<Pass, 3> folding;
        Vec pushHeadsUp{};
        bool summing = false;  // the boards are summed, else the last board part is reused
        Multiway sum;
        std::unique_ptr<BoardPass> pass;  // none: no pot of three or more is modelled
    };

    // `boardsUsed` 0: reuse the last board part (from the strategies an
    // iteration or two back) instead of summing the boards again.
    std::unique_ptr<Evaluation> EvaluateBegin(std::vector<Vec> strategies, size_t boardsUsed) const {
        auto made = std::make_unique<Evaluation>();
        Evaluation& e = *made;
        e.play = std::move(strategies);
        const std::vector<Vec>& play = e.play;
        const size_t k = static_cast<size_t>(behind);
        const auto& win = values.winner;
        const auto& bust = values.busted;

        Moves& calls = e.calls;  // calls given the class; exact heads-up wins
        Moves& exact = e.exact;
        calls.call.assign(k + 1, std::vector<Vec>(k + 1, Vec{}));
        exact.call.assign(k + 1, std::vector<Vec>(k + 1, Vec{}));
        Vec& pushes = e.pushes;
        Vec& pushWins = e.pushWins;
        Apply(tables.given, play[0], pushes);
        Apply(tables.winShare, play[0], pushWins);
        for (int l = 1; l <= behind; ++l) {
            for (int c = 0; c < std::min(l, cap); ++c) {
                const Vec& s = play[static_cast<size_t>(Set(l, c))];
                Apply(tables.given, s, calls.call[static_cast<size_t>(l)][static_cast<size_t>(c)]);
                if (c == 0) {
                    Apply(tables.winShare, s, exact.call[static_cast<size_t>(l)][0]);
                }
            }
        }

        const auto busted =
            Terminal([&](int m, size_t f) { return m == 1 ? win[1][f] : bust[static_cast<size_t>(m)][f]; });
        const auto headsUp = Terminal([&](int m, size_t f) { return m == 2 ? win[2][f] - bust[2][f] : 0.0; });
        const auto& multiway = e.multiway = Terminal([&](int m, size_t f) {
            return m >= 3 ? win[static_cast<size_t>(m)][f] - bust[static_cast<size_t>(m)][f] : 0.0;
        });

        Pass& reach = e.reach;
        Pass& reachHeadsUp = e.reachHeadsUp;
        Pass& lose = e.lose;
        Pass& twoWin = e.twoWin;
        Forward(pushes, calls, &calls, reach);
        Forward(pushWins, calls, nullptr, reachHeadsUp);
        Backward(busted, calls, calls, lose);
        Backward(headsUp, calls, calls, twoWin);
        std::array<Pass, 3>& folding = e.folding;
        std::array<bool, 3> folds{};
        for (int l = 1; l <= behind; ++l) {
            folds[static_cast<size_t>(flagOf[static_cast<size_t>(l)])] = true;
        }
        for (size_t kind = 0; kind < 3; ++kind) {
            if (folds[kind]) {
                const auto& table = values.folder[kind];
                Backward(Terminal([&](int m, size_t f) { return table[static_cast<size_t>(m)][f]; }), calls,
                         calls, folding[kind]);
            }
        }
        // The pusher's win against exactly one caller.
        Vec& pushHeadsUp = e.pushHeadsUp;
        {
            // Folds by everyone before l at no callers, then l calls and the rest fold.
            Vec before;
            before.fill(1);
            for (int l = 1; l <= behind; ++l) {
                const int flag = flagOf[static_cast<size_t>(l)];
                const Vec& after =
                    twoWin[static_cast<size_t>(l) + 1][static_cast<size_t>(State(1, startBlinds | flag))];
                const Vec& p = exact.call[static_cast<size_t>(l)][0];
                const Vec& q = calls.call[static_cast<size_t>(l)][0];
                for (size_t h = 0; h < kN; ++h) {
                    pushHeadsUp[h] += before[h] * p[h] * after[h];
                    before[h] *= 1 - q[h];
                }
            }
        }

        // Pots of three or more, board by board.
        e.summing = boardsUsed > 0 || lastMultiway.call.empty();
        if (e.summing) {
            e.sum.call.assign(static_cast<size_t>(sets), Vec{});
            if (cap >= 2) {
                e.pass = BoardSetup(play, calls, pushes, multiway, std::max<size_t>(boardsUsed, 1));
            }
        }
        return made;
    }

    // Sums up to `count` more boards; true once every board is in.
    bool EvaluateBoards(Evaluation& e, size_t count) const {
        return !e.pass || RunBoards(*e.pass, count, e.sum.push, e.sum.call);
    }

    // Both actions' values once the boards are in. `keepBoardPart`: the
    // board part is kept for the iterations that reuse it.
    void EvaluateEnd(Evaluation& e, Values& out, bool keepBoardPart) const {
        out.call.assign(static_cast<size_t>(sets), Vec{});
        out.fold.assign(static_cast<size_t>(sets), Vec{});
        if (e.summing && keepBoardPart) {
            lastMultiway = std::move(e.sum);
        }
        const Multiway& board = e.summing && !keepBoardPart ? e.sum : lastMultiway;
        const Vec* multiPush = &board.push;
        const std::vector<Vec>& multiCall = board.call;
        const Pass& reach = e.reach;
        const Pass& reachHeadsUp = e.reachHeadsUp;
        const Pass& lose = e.lose;
        const Pass& twoWin = e.twoWin;
        const std::array<Pass, 3>& folding = e.folding;
        const Vec& pushHeadsUp = e.pushHeadsUp;

        const size_t s0 = static_cast<size_t>(startBlinds);
        for (size_t h = 0; h < kN; ++h) {
            out.call[0][h] = lose[1][s0][h] + pushHeadsUp[h] + (*multiPush)[h];
            out.fold[0][h] = static_cast<float>(values.pusherFolds);
        }
        for (int l = 1; l <= behind; ++l) {
            const int flag = flagOf[static_cast<size_t>(l)];
            const Pass& foldPass = folding[static_cast<size_t>(flag)];
            for (int c = 0; c < std::min(l, cap); ++c) {
                const size_t set = static_cast<size_t>(Set(l, c));
                Vec& call = out.call[set];
                Vec& fold = out.fold[set];
                for (int f = 0; f < 4; ++f) {
                    if (!Reachable(l, c, f)) {
                        continue;
                    }
                    const Vec& r = reach[static_cast<size_t>(l)][static_cast<size_t>(State(c, f))];
                    const Vec& afterCall =
                        lose[static_cast<size_t>(l) + 1][static_cast<size_t>(State(c + 1, f | flag))];
                    const Vec& afterFold =
                        foldPass[static_cast<size_t>(l) + 1][static_cast<size_t>(State(c, f))];
                    for (size_t h = 0; h < kN; ++h) {
                        call[h] += r[h] * afterCall[h];
                        fold[h] += r[h] * afterFold[h];
                    }
                    if (c == 0) {
                        const Vec& r2 =
                            reachHeadsUp[static_cast<size_t>(l)][static_cast<size_t>(State(0, f))];
                        const Vec& two =
                            twoWin[static_cast<size_t>(l) + 1][static_cast<size_t>(State(1, f | flag))];
                        for (size_t h = 0; h < kN; ++h) {
                            call[h] += r2[h] * two[h];
                        }
                    }
                }
                for (size_t h = 0; h < kN; ++h) {
                    call[h] += multiCall[set][h];
                }
            }
        }
    }

    void Evaluate(const std::vector<Vec>& play, Values& out, size_t boardsUsed, bool keepBoardPart) const {
        const std::unique_ptr<Evaluation> e = EvaluateBegin(play, boardsUsed);
        EvaluateBoards(*e, SIZE_MAX);
        EvaluateEnd(*e, out, keepBoardPart);
    }

    // Early iterations, whose strategies are far from the end, read part of
    // the board sample, 1,000 boards from the 48th on; after the 10th, two
    // iterations in three reuse the last board part (0), which costs little
    // while the strategies move little.
    size_t BoardsAt(int iteration) const {
        if (iteration > 10 && iteration % 3 != 0) {
            return 0;
        }
        return std::min(sample.Boards().size(), static_cast<size_t>(40 + 20 * iteration));
    }

    // The regrets and the average after an iteration's evaluation.
    void IterationEnd(const Values& v) {
        ++iterations;
        // Later iterations weigh more (by the square of their number), so the
        // average soon forgets the first, uninformed strategies.
        const double weight = static_cast<double>(iterations) * iterations;
        for (size_t set = 0; set < static_cast<size_t>(sets); ++set) {
            Vec& s = strategy[set];
            for (size_t h = 0; h < kN; ++h) {
                const float value = s[h] * v.call[set][h] + (1 - s[h]) * v.fold[set][h];
                regretCall[set][h] = std::max(0.0f, regretCall[set][h] + v.call[set][h] - value);
                regretFold[set][h] = std::max(0.0f, regretFold[set][h] + v.fold[set][h] - value);
                average[set][h] += static_cast<float>(weight) * s[h];
                const float sum = regretCall[set][h] + regretFold[set][h];
                s[h] = sum > 0 ? regretCall[set][h] / sum : 0.5f;
            }
        }
        averageWeight += weight;
    }

    // The work under way: an iteration, or the check of the average after one.
    std::unique_ptr<Evaluation> underWay;
    bool boardsIn = false;  // its boards are summed
    bool checking = false;
    bool checkDue = false;

    enum class Sliced { kMore, kIterationDone, kRestart };
    // Up to `boards` boards of the evaluation under way (one started if
    // none), and its end once they are in: an iteration counts once its
    // check, when one follows it, is done too.
    Sliced Slice(size_t boards) {
        // The passes, the boards and the end each take slices of their own.
        if (!underWay) {
            checking = checkDue;
            underWay = checking ? EvaluateBegin(Average(), sample.Boards().size())
                                : EvaluateBegin(strategy, BoardsAt(iterations + 1));
            boardsIn = !underWay->pass;
            if (boards != SIZE_MAX) {
                return Sliced::kMore;
            }
        }
        if (!boardsIn) {
            boardsIn = EvaluateBoards(*underWay, boards);
            if (!boardsIn || boards != SIZE_MAX) {
                return Sliced::kMore;
            }
        }
        Values v;
        EvaluateEnd(*underWay, v, !checking);
        const std::vector<Vec> play = std::move(underWay->play);
        underWay.reset();
        if (!checking) {
            IterationEnd(v);
            checkDue = (iterations >= 2 * options.checkEvery && iterations % options.checkEvery == 0) ||
                       iterations >= options.maxIterations;
            return checkDue ? Sliced::kMore : Sliced::kIterationDone;
        }
        checkDue = false;
        lastExploitability = Gains(play, v, &lastPushGain);
        const double worst = *std::max_element(lastExploitability.begin(), lastExploitability.end());
        done = worst < options.target || iterations >= options.maxIterations;
        // Too many pushes met a caller more than modelled: again with one more.
        if (done && options.maxCallers == 0 && cap < behind && Truncation(Average()) > kMostTruncation) {
            return Sliced::kRestart;
        }
        return Sliced::kIterationDone;
    }

    std::vector<Vec> Average() const {
        if (averageWeight == 0) {
            return strategy;
        }
        std::vector<Vec> mean = average;
        for (Vec& s : mean) {
            for (float& x : s) {
                x = static_cast<float>(x / averageWeight);
            }
        }
        return mean;
    }

    std::vector<double> Exploitability(const std::vector<Vec>& play, Vec* pushGain = nullptr) const {
        Values v;
        // The iterations' kept board part belongs to their strategies, not this one.
        Evaluate(play, v, sample.Boards().size(), false);
        return Gains(play, v, pushGain);
    }

    // What each player could gain by a best response, from an evaluation of `play`.
    std::vector<double> Gains(const std::vector<Vec>& play, const Values& v, Vec* pushGain) const {
        std::vector<double> gain(static_cast<size_t>(behind) + 1, 0.0);
        auto add = [&](size_t player, size_t set) {
            for (size_t h = 0; h < kN; ++h) {
                const double call = v.call[set][h];
                const double fold = v.fold[set][h];
                const double now = play[set][h] * call + (1 - play[set][h]) * fold;
                gain[player] += tables.prior[h] * (std::max(call, fold) - now);
            }
        };
        add(0, 0);
        for (int l = 1; l <= behind; ++l) {
            for (int c = 0; c < std::min(l, cap); ++c) {
                add(static_cast<size_t>(l), static_cast<size_t>(Set(l, c)));
            }
        }
        if (pushGain != nullptr) {
            for (size_t h = 0; h < kN; ++h) {
                (*pushGain)[h] = v.call[0][h] - v.fold[0][h];
            }
        }
        return gain;
    }

    // The chance, once pushed, that the modelled callers all call and a
    // later player would call too, read from the deepest calls modelled.
    double Truncation(const std::vector<Vec>& play) const {
        if (cap >= behind) {
            return 0;
        }
        std::vector<double> at(static_cast<size_t>(behind) + 2, 0.0);
        at[0] = 1;
        double missed = 0;
        for (int l = 1; l <= behind; ++l) {
            std::vector<double> next(at.size(), 0.0);
            for (int c = 0; c <= std::min(l - 1, cap); ++c) {
                double call = 0;
                const int set = c < cap ? Set(l, c) : Set(l, cap - 1);
                if (set >= 0) {
                    for (size_t h = 0; h < kN; ++h) {
                        call += tables.prior[h] * play[static_cast<size_t>(set)][h];
                    }
                }
                if (c == cap) {
                    // Count each push once, at the first caller too many.
                    missed += at[static_cast<size_t>(c)] * call;
                    next[static_cast<size_t>(c)] += at[static_cast<size_t>(c)] * (1 - call);
                } else {
                    next[static_cast<size_t>(c)] += at[static_cast<size_t>(c)] * (1 - call);
                    next[static_cast<size_t>(c) + 1] += at[static_cast<size_t>(c)] * call;
                }
            }
            at = next;
        }
        return missed;
    }
};

PushFoldSolver::PushFoldSolver(const PushFoldSpot& spot, const SolverOptions& options)
    : impl_(std::make_unique<Impl>(spot, options)) {}

PushFoldSolver::~PushFoldSolver() = default;

bool PushFoldSolver::Slice(size_t boards) {
    switch (impl_->Slice(boards)) {
        case Impl::Sliced::kMore:
            return false;
        case Impl::Sliced::kIterationDone:
            return true;
        case Impl::Sliced::kRestart:
            impl_ = std::make_unique<Impl>(impl_->spot, impl_->options, impl_->cap + 1);
            return true;
    }
    return true;
}

bool PushFoldSolver::Step(int iterations) {
    for (int i = 0; i < iterations && !impl_->done; ++i) {
        while (!Slice(SIZE_MAX)) {
        }
    }
    return impl_->done;
}

bool PushFoldSolver::StepFor(std::chrono::steady_clock::duration budget) {
    using Clock = std::chrono::steady_clock;
    auto now = Clock::now();
    const auto end = now + budget;
    Clock::duration last{};
    do {
        const auto start = now;
        Slice(kBoardsPerSlice);
        now = Clock::now();
        last = now - start;
        // Another only when one more like the last still fits.
    } while (!impl_->done && now + last <= end);
    return impl_->done;
}

bool PushFoldSolver::Done() const {
    return impl_->done;
}

PushFoldSolution PushFoldSolver::Solution() const {
    const Impl& s = *impl_;
    const std::vector<Vec> play = s.Average();
    PushFoldSolution solution;
    solution.spot = s.spot;
    solution.maxCallers = s.cap;
    solution.iterations = s.iterations;
    auto copy = [](const Vec& from, ClassFrequencies& to) {
        for (size_t h = 0; h < kN; ++h) {
            to[h] = from[h];
        }
    };
    copy(play[0], solution.push);
    solution.call.resize(static_cast<size_t>(s.behind));
    for (int l = 1; l <= s.behind; ++l) {
        for (int c = 0; c < std::min(l, s.cap); ++c) {
            ClassFrequencies range{};
            copy(play[static_cast<size_t>(s.Set(l, c))], range);
            solution.call[static_cast<size_t>(l) - 1].push_back(range);
        }
    }
    Vec gain = s.lastPushGain;
    solution.exploitability = s.done ? s.lastExploitability : s.Exploitability(play, &gain);
    copy(gain, solution.pushGain);
    solution.truncation = s.Truncation(play);
    return solution;
}

double PushFoldSolution::Exploitability() const {
    return exploitability.empty() ? 0 : *std::max_element(exploitability.begin(), exploitability.end());
}

const ClassFrequencies& PushFoldSolution::CallRange(int behind, int callersBefore) const {
    static const ClassFrequencies kNever{};
    if (behind < 1 || behind > static_cast<int>(call.size())) {
        return kNever;
    }
    const auto& ranges = call[static_cast<size_t>(behind) - 1];
    return callersBefore >= 0 && callersBefore < static_cast<int>(ranges.size())
               ? ranges[static_cast<size_t>(callersBefore)]
               : kNever;
}

PushFoldSolution SolvePushFold(const PushFoldSpot& spot, const SolverOptions& options) {
    PushFoldSolver solver(spot, options);
    while (!solver.Step(options.checkEvery)) {
    }
    return solver.Solution();
}

}  // namespace pushfold::gametheory
