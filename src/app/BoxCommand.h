#pragma once

#include <string>
#include <string_view>

namespace pushfold {

class Driver;
class Engine;

// The driver's `box PATH`: the node's hit box on screen as "x y w h" in the
// window's coordinates: from the top-left corner, in the window's own units
// (CSS pixels in a page, pixels elsewhere), so a test can touch the node
// where a finger would. Throws DriverError for a node without a box.
std::string BoxLine(Engine& engine, const Driver& driver, std::string_view path);

}  // namespace pushfold
