#pragma once

namespace pushfold {

class Scene;

// Every asset key of the app, registered at start-up. It lives beside the
// screens rather than in the framework because it reads the user's card
// colour, and the settings screen calls SetCardColor again after a change.
class AssetList {
public:
    AssetList() = delete;

    // Initialises the asset registry on `scene`, registers the layouts, the
    // sound clip and the card back, then the card faces (SetCardColor).
    static void Initialize(Scene& scene);
    // (Re-)registers the 52 card faces in the folder of the card colour
    // setting: "CardImage/4Color" for "4Color", else "CardImage".
    static void SetCardColor();
};

}  // namespace pushfold
