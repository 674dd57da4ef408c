#pragma once

#include "engine/Vector3.h"

namespace pushfold {

// A 3x4 affine transform (rotation/scale block plus translation), enough for
// the node hierarchy; column vectors, so A * B applies B first.
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 t;

    // Translation * rotation (Euler degrees, applied z, then x, then y) * scale.
    static Affine FromTRS(const Vector3& position, const Vector3& rotationDegrees, const Vector3& scale);

    Affine operator*(const Affine& o) const;
    // *this * FromTRS(...), cheaper when there is no rotation (the usual case).
    Affine ThenTRS(const Vector3& position, const Vector3& rotationDegrees, const Vector3& scale) const;
    Vector3 Apply(const Vector3& p) const;        // a point
    Vector3 ApplyVector(const Vector3& v) const;  // a direction, no translation
    // The inverse, for world-to-local; a degenerate (zero scale) transform gives identity.
    Affine Inverse() const;
};

}  // namespace pushfold
