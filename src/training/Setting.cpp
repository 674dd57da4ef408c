#include "training/Setting.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "platform/Log.h"
#include "platform/Random.h"
#include "text/FloatText.h"
#include "text/Vek_Text.h"

namespace pushfold {

// clang-format off
const Setting::SeatTable Setting::playerPosition = {
    {2, {{1, {0, -210}}, {2, {0, 210}}}},
    {3, {{1, {0, -210}}, {2, {-420, 150}}, {3, {420, 150}}}},
    {6, {{1, {0, -210}}, {2, {-420, -100}}, {3, {-420, 150}}, {4, {0, 210}}, {5, {420, 150}},
         {6, {420, -100}}}},
    {9, {{1, {0, -210}}, {2, {-280, -180}}, {3, {-510, -50}}, {4, {-450, 170}}, {5, {-140, 220}},
         {6, {140, 220}}, {7, {450, 170}}, {8, {510, -50}}, {9, {280, -180}}}},
};

const Setting::SeatTable Setting::buttonImagePosition = {
    {2, {{1, {-92, -82}}, {2, {-100, 150}}}},
    {3, {{1, {-92, -82}}, {2, {-300, 150}}, {3, {300, 150}}}},
    {6, {{1, {-92, -82}}, {2, {-300, -80}}, {3, {-300, 150}}, {4, {-100, 150}}, {5, {300, 150}},
         {6, {300, -80}}}},
    {9, {{1, {-92, -82}}, {2, {-186, -64}}, {3, {-384, -9}}, {4, {-315, 147}}, {5, {-48, 151}},
         {6, {56, 151}}, {7, {315, 147}}, {8, {384, -9}}, {9, {186, -64}}}},
};

const Setting::SeatTable Setting::betAmountPosition = {
    {2, {{1, {0, 140}}, {2, {0, -65}}}},
    {3, {{1, {0, 140}}, {2, {145, -50}}, {3, {-160, -50}}}},
    {6, {{1, {0, 140}}, {2, {145, 80}}, {3, {145, -50}}, {4, {0, -65}}, {5, {-160, -50}},
         {6, {-160, 80}}}},
    {9, {{1, {0, 140}}, {2, {0, 135}}, {3, {156, 76}}, {4, {136, -55}}, {5, {0, -88}},
         {6, {0, -88}}, {7, {-127, -55}}, {8, {-153, 76}}, {9, {0, 135}}}},
};

const std::map<int32_t, std::map<int32_t, std::string>> Setting::positionName = {
    {2, {{0, "Unfixed"}, {1, "BTN"}, {2, "BB"}}},
    {3, {{0, "Unfixed"}, {1, "BTN"}, {2, "SB"}, {3, "BB"}}},
    {6, {{0, "Unfixed"}, {1, "BTN"}, {2, "SB"}, {3, "BB"}, {4, "UTG"}, {5, "HJ"}, {6, "CO"}}},
    {9, {{0, "Unfixed"}, {1, "BTN"}, {2, "SB"}, {3, "BB"}, {4, "UTG"}, {5, "UTG+1"}, {6, "UTG+2"},
         {7, "MP"}, {8, "HJ"}, {9, "CO"}}},
};
// clang-format on

namespace {

constexpr int32_t kFoldQuestions = 20;

int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

const StackChoice* Setting::FindStackChoice(std::string_view key) {
    for (const StackChoice& choice : stackChoices) {
        if (choice.key == key) {
            return &choice;
        }
    }
    return nullptr;
}

int32_t Setting::GetAnte() const {
    return ClampToInt32(int64_t{antePercent} * bigBlind / 1000);
}

int32_t Setting::GetHeroStack() const {
    int64_t ante = GetAnte();
    if (minStackBB == maxStackBB) {
        return ClampToInt32(ante + int64_t{minStackBB} * bigBlind);
    }
    if (minStackBB > maxStackBB) {
        Log::Warning("stack range " + std::to_string(minStackBB) + "-" + std::to_string(maxStackBB) +
                     " BB is the wrong way round; drawing between " + std::to_string(maxStackBB) + " and " +
                     std::to_string(minStackBB) + " BB");
    }
    // Bounds beyond any 32-bit chip count (a damaged store) are clamped, so
    // that the count of half big blinds neither overflows nor empties.
    constexpr int64_t kMostBB = std::numeric_limits<int32_t>::max() / bigBlind;
    int64_t low = std::clamp<int64_t>(std::min(minStackBB, maxStackBB), -kMostBB, kMostBB);
    int64_t high = std::clamp<int64_t>(std::max(minStackBB, maxStackBB), -kMostBB, kMostBB);
    int32_t halfSteps = Random::Range(static_cast<int32_t>(2 * low), static_cast<int32_t>(2 * high + 1));
    return ClampToInt32(ante + int64_t{halfSteps} * bigBlind / 2);
}

std::string Setting::GetChipCountString(int32_t chipCount) const {
    if (!chipViewBBMode) {
        return Vek_Text::NumberFormat(int64_t{chipCount});
    }
    // Cut, not rounded, to a tenth of a big blind, in single precision.
    float tenths = static_cast<float>(chipCount) / 1000.0f * 10.0f;
    float bigBlinds = static_cast<float>(static_cast<int32_t>(tenths)) / 10.0f;
    return FloatToText(bigBlinds) + "BB";
}

void Setting::AddChipViewListener(const void* owner, ChipViewListener listener) {
    assert(owner != nullptr);
    if (!listener) {
        return;
    }
    RemoveChipViewListener(owner);
    listeners_.emplace_back(owner, std::move(listener));
}

void Setting::RemoveChipViewListener(const void* owner) {
    std::erase_if(listeners_, [owner](const auto& entry) { return entry.first == owner; });
}

void Setting::ChangeChipViewMode() {
    chipViewBBMode = !chipViewBBMode;
    // A listener may add or remove listeners: call a copy.
    const auto listeners = listeners_;
    for (const auto& entry : listeners) {
        entry.second();
    }
}

QuestionList Setting::GetQuestionList(int32_t activeMPoint) {
    struct Keyed {
        Guid key;
        const PowerNumberChart::Entry* entry;
    };
    std::vector<Keyed> entries;
    entries.reserve(powerNumber.size());
    for (const PowerNumberChart::Entry& entry : powerNumber) {
        entries.push_back({Random::NewGuid(), &entry});
    }
    std::sort(entries.begin(), entries.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Keyed& a, const Keyed& b) { return a.entry->power > b.entry->power; });

    QuestionList list;
    int32_t folds = 0;
    for (const Keyed& keyed : entries) {
        // ∞ hands are all-in questions at every threshold, past 999 too.
        if (keyed.entry->power >= activeMPoint || keyed.entry->power == PowerNumberChart::kInfinity) {
            list.push_back({std::string(keyed.entry->handName), true});
        } else {
            list.push_back({std::string(keyed.entry->handName), false});
            if (++folds == kFoldQuestions) {
                break;
            }
        }
    }
    return list;
}

void Setting::ResetToStartUp() {
    auto listeners = std::move(listeners_);
    *this = Setting{};
    listeners_ = std::move(listeners);
}

}  // namespace pushfold
