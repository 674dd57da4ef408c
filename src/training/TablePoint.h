#pragma once

namespace pushfold {

// A local position on the table scene, in its units; z is always 0.
struct TablePoint {
    float x = 0;
    float y = 0;

    bool operator==(const TablePoint&) const = default;
};

}  // namespace pushfold
