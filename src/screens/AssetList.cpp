#include "screens/AssetList.h"

#include <string>

#include "framework/Vek_Asset.h"
#include "training/UserData.h"

namespace pushfold {

namespace {

struct Entry {
    const char* key;
    const char* folder;
};

// In registration order.
constexpr Entry kAssets[] = {
    {"Layout_Title", "Layout/Title"},
    {"Layout_Game", "Layout/Game"},
    {"Layout_HandHistory", "Layout/HandHistory"},
    {"Layout_PreFlopTraining", "Layout/PreFlopTraining"},
    {"Layout_PreFlopTrainingResult", "Layout/PreFlopTraining"},
    {"Layout_Setting", "Layout/Setting"},
    {"Layout_Calculator", "Layout/Calculator"},
    {"Layout_4Answer", "Layout/4Answer"},
    {"Layout_Result", "Layout/Result"},
    {"Layout_Statistics", "Layout/Statistics"},
    {"audiostock_146239", "Sound"},
    {"Right", "Sound"},
    {"Wrong", "Sound"},
    {"Trophy", "Sound"},
    {"Deal", "Sound"},
    {"Ura", "CardImage"},
};

// Ranks 2-9, then A, J, K, Q, T: the letters in character order.
constexpr const char kRanks[] = "23456789AJKQT";
constexpr const char kSuits[] = "cdhs";

}  // namespace

void AssetList::Initialize(Scene& scene) {
    Vek_Asset::Initialize(scene);
    for (const Entry& entry : kAssets) {
        Vek_Asset::Add(entry.key, Vek_Asset::AssetType::Resources, entry.folder, "");
    }
    SetCardColor();
}

void AssetList::SetCardColor() {
    const std::string folder = UserData::GetCardColorSetting() == "4Color" ? "CardImage/4Color" : "CardImage";
    for (const char* rank = kRanks; *rank; ++rank) {
        for (const char* suit = kSuits; *suit; ++suit) {
            Vek_Asset::Add(std::string{*rank, *suit}, Vek_Asset::AssetType::Resources, folder, "");
        }
    }
}

}  // namespace pushfold
