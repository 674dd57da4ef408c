#include "training/QuestionDraw.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "platform/Log.h"
#include "platform/Random.h"

namespace pushfold {

namespace {

struct Candidates {
    std::vector<std::string> allIn;
    std::vector<std::string> fold;
};

Candidates Fill(const QuestionList& list, const std::vector<std::string>& alreadyHand) {
    std::set<std::string, std::less<>> asked(alreadyHand.begin(), alreadyHand.end());
    Candidates candidates;
    for (const Question& question : list) {
        if (asked.contains(question.handName)) {
            continue;
        }
        (question.allIn ? candidates.allIn : candidates.fold).push_back(question.handName);
    }
    return candidates;
}

// Short: fewer names than the draw needs, and more would come back by
// starting the history over.
bool Short(size_t left, size_t whole, size_t needed) {
    return left < needed && left < whole;
}

enum class ResetNotice { Silent, Logged };

Candidates Prepare(const QuestionList& list, std::vector<std::string>& alreadyHand, size_t needed,
                   ResetNotice notice) {
    if (list.size() < needed) {
        throw QuestionDrawError("a question list of " + std::to_string(list.size()) + " hands cannot give " +
                                std::to_string(needed));
    }
    Candidates whole = Fill(list, {});
    Candidates left = Fill(list, alreadyHand);
    if (Short(left.allIn.size(), whole.allIn.size(), needed) ||
        Short(left.fold.size(), whole.fold.size(), needed)) {
        if (notice == ResetNotice::Logged) {
            Log::Info("every question has been asked: starting the list again");
        }
        alreadyHand.clear();
        return whole;
    }
    return left;
}

std::string Take(Candidates& candidates, std::vector<std::string>& alreadyHand) {
    // 1 picks the fold candidates, 0 the all-in ones; an empty side gives way to the other.
    std::vector<std::string>* picked = Random::Range(0, 2) == 1 ? &candidates.fold : &candidates.allIn;
    if (picked->empty()) {
        picked = picked == &candidates.fold ? &candidates.allIn : &candidates.fold;
    }
    auto index = static_cast<std::ptrdiff_t>(Random::Range(0, static_cast<int32_t>(picked->size())));
    std::string handName = std::move((*picked)[static_cast<size_t>(index)]);
    picked->erase(picked->begin() + index);
    alreadyHand.push_back(handName);
    return handName;
}

}  // namespace

std::string QuestionDraw::DrawOne(const QuestionList& list, std::vector<std::string>& alreadyHand) {
    Candidates candidates = Prepare(list, alreadyHand, 1, ResetNotice::Silent);
    return Take(candidates, alreadyHand);
}

std::array<std::string, 4> QuestionDraw::DrawFour(const QuestionList& list,
                                                  std::vector<std::string>& alreadyHand) {
    Candidates candidates = Prepare(list, alreadyHand, 4, ResetNotice::Logged);
    std::array<std::string, 4> hands;
    for (std::string& hand : hands) {
        hand = Take(candidates, alreadyHand);
    }
    return hands;
}

}  // namespace pushfold
