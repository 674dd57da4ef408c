#pragma once

namespace pushfold {

// The app's short sounds, one hook each, played as one-shot effects through
// Vek_Sound (so the settings' Sound switch silences them). A page plays
// nothing before the player's first tap, as browsers require.
class Sound {
public:
    Sound() = delete;

    // Every button handler calls this before its own work.
    static void Button();
    static void Right();
    static void Wrong();
    static void Trophy();
    static void Deal();
};

}  // namespace pushfold
