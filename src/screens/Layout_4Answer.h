#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Weak.h"
#include "framework/Vek_LayoutBase.h"

namespace pushfold {

// The four-hand game screen: wires the fixed buttons, writes the English
// texts, builds the after-answer chart of "Popup_AfterAnswer" and starts the
// Master4Answer on the same root node. Its "Popup_Table" is a plain popup
// (how answers are judged) that the screen only shows and hides.
class Layout_4Answer : public ComponentOf<Layout_4Answer, Vek_LayoutBase> {
public:
    static constexpr std::string_view kTypeName = "Layout_4Answer";

    // The screen opened last; it may have been destroyed since.
    static inline Weak<Layout_4Answer> self;

    void OnActiveLayout() override;
    // English texts when the language setting is "English"; the template
    // carries the Japanese ones.
    void Localize();
    void MakeTable();
    // Marks the hands of targetName on the after-answer chart of the screen
    // opened last, colours the all-in range for activeMPoint and clears the
    // right and wrong marks; nothing when that screen is gone.
    static void SelecSell(const std::vector<std::string>& targetName, float activeMPoint);
    // Right or wrong marks on the judged hands; other cells keep theirs.
    static void SelecSellAfterJudge(const std::map<std::string, bool>& correctData);
};

}  // namespace pushfold
