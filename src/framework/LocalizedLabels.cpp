#include "framework/LocalizedLabels.h"

#include <cassert>
#include <string>
#include <vector>

#include "engine/TextLabel.h"
#include "framework/SceneAccess.h"
#include "platform/KeyValueStore.h"

namespace pushfold {

void WriteTexts(Node& root, std::span<const LocalizedLabel> rows, Language language) {
    std::vector<TextLabel*> labels;
    labels.reserve(rows.size());
    for (const LocalizedLabel& row : rows) {
        labels.push_back(&SceneAccess::Label(root, row.path));
    }
    assert(labels.size() == rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        labels[i]->SetText(std::string(rows[i].text.In(language)));
    }
}

Language StoredLanguage() {
    return LanguageOf(Store::Get().GetText("LocalizeSetting"));
}

}  // namespace pushfold
