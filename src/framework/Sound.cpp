#include "framework/Sound.h"

#include "framework/Vek_Sound.h"

namespace pushfold {
namespace {

// Asset keys (screens/AssetList): the tap keeps the name it always had.
void Play(const char* key) {
    // Off is off: not even a silent player.
    if (Vek_Sound::isInitialized && Vek_Sound::isEnable()) {
        Vek_Sound::PlaySE(key);
    }
}

}  // namespace

void Sound::Button() {
    Play("audiostock_146239");
}

void Sound::Right() {
    Play("Right");
}

void Sound::Wrong() {
    Play("Wrong");
}

void Sound::Trophy() {
    Play("Trophy");
}

void Sound::Deal() {
    Play("Deal");
}

}  // namespace pushfold
