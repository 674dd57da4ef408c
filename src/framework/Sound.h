#pragma once

namespace pushfold {

// The hook every button handler calls before its own work. No button sound
// is played; the hook keeps one place to add one.
class Sound {
public:
    Sound() = delete;
    static void Button() {}
};

}  // namespace pushfold
