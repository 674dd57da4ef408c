#pragma once

#include "text/Language.h"

namespace pushfold {

class Node;

// The help page on the two references ("Parts/Help/Popup_Help"): what the
// power number is, what Nash push/fold is, what ICM changes and why the two
// sometimes part. The screens that place it open it with Show and close it
// with its Back.
class HelpPage {
public:
    HelpPage() = delete;

    // Writes the page in `language` and shows it.
    static void Show(Node& popup, Language language);
};

}  // namespace pushfold
