// The list of every generated image: resource path, size and how to draw it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace pushfold::artgen {

struct Piece {
    std::string path;  // resource path without extension, e.g. "CardImage/As"
    int width = 0;
    int height = 0;
    std::function<void(Canvas&)> draw;
};

// Card faces in both colour sets and the back.
std::vector<Piece> CardPieces();
// Table, chrome, marks and icons the screens place.
std::vector<Piece> UiPieces();
// The program's own icon for the desktop, one per size, as paths under an
// icon-theme folder ("hicolor/48x48/apps/pushfold").
std::vector<Piece> IconPieces();

}  // namespace pushfold::artgen
