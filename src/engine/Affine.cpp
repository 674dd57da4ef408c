#include "engine/Affine.h"

#include <cmath>
#include <numbers>

namespace pushfold {

namespace {

void Multiply(const float a[3][3], const float b[3][3], float out[3][3]) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            out[r][c] = a[r][0] * b[0][c] + a[r][1] * b[1][c] + a[r][2] * b[2][c];
        }
    }
}

}  // namespace

Affine Affine::FromTRS(const Vector3& position, const Vector3& rotationDegrees, const Vector3& scale) {
    constexpr float kRad = std::numbers::pi_v<float> / 180.0f;
    Affine a;
    a.t = position;
    if (rotationDegrees == Vector3{}) {
        a.m[0][0] = scale.x;
        a.m[1][1] = scale.y;
        a.m[2][2] = scale.z;
        return a;
    }
    const float cx = std::cos(rotationDegrees.x * kRad), sx = std::sin(rotationDegrees.x * kRad);
    const float cy = std::cos(rotationDegrees.y * kRad), sy = std::sin(rotationDegrees.y * kRad);
    const float cz = std::cos(rotationDegrees.z * kRad), sz = std::sin(rotationDegrees.z * kRad);
    const float rx[3][3] = {{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}};
    const float ry[3][3] = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
    const float rz[3][3] = {{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}};
    float yx[3][3];
    float r[3][3];
    Multiply(ry, rx, yx);
    Multiply(yx, rz, r);
    const float s[3] = {scale.x, scale.y, scale.z};
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 3; ++c) {
            a.m[row][c] = r[row][c] * s[c];
        }
    }
    return a;
}

Affine Affine::operator*(const Affine& o) const {
    Affine out;
    Multiply(m, o.m, out.m);
    out.t = Apply(o.t);
    return out;
}

Affine Affine::ThenTRS(const Vector3& position, const Vector3& rotationDegrees, const Vector3& scale) const {
    if (!(rotationDegrees == Vector3{})) {
        return *this * FromTRS(position, rotationDegrees, scale);
    }
    Affine out;
    const float s[3] = {scale.x, scale.y, scale.z};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            out.m[r][c] = m[r][c] * s[c];
        }
    }
    out.t = Apply(position);
    return out;
}

Vector3 Affine::Apply(const Vector3& p) const {
    return ApplyVector(p) + t;
}

Vector3 Affine::ApplyVector(const Vector3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Affine Affine::Inverse() const {
    const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                      m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                      m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Affine inv;
    if (std::fabs(det) < 1e-12f) {
        return inv;
    }
    const float d = 1.0f / det;
    inv.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * d;
    inv.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * d;
    inv.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * d;
    inv.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * d;
    inv.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * d;
    inv.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * d;
    inv.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * d;
    inv.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * d;
    inv.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * d;
    const Vector3 nt = inv.ApplyVector(t);
    inv.t = {-nt.x, -nt.y, -nt.z};
    return inv;
}

}  // namespace pushfold
