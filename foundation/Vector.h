// Plain 2D, 3D and 4D vector values for float and double geometry.
// Header-only: these sit in the inner loops of mesh and view code.
#pragma once

#include <cmath>

namespace tvect {

template <typename T>
struct V2 {
    T x = 0;
    T y = 0;

    T Dot(const V2& o) const { return x * o.x + y * o.y; }
    // The z of the 3D cross product: positive when o lies counter-clockwise of this (y up).
    T Cross(const V2& o) const { return x * o.y - y * o.x; }
    T Length() const { return std::sqrt(x * x + y * y); }

    // Normalises (a zero vector stays zero), then scales to the given length.
    void SetLength(T length)
    {
        const T l = Length();
        if (l == 0) return;
        const T f = length / l;
        x *= f;
        y *= f;
    }

    friend V2 operator+(const V2& a, const V2& b) { return {a.x + b.x, a.y + b.y}; }
    friend V2 operator-(const V2& a, const V2& b) { return {a.x - b.x, a.y - b.y}; }
    friend V2 operator-(const V2& a) { return {-a.x, -a.y}; }
    friend V2 operator*(const V2& a, T s) { return {a.x * s, a.y * s}; }
    friend V2 operator/(const V2& a, T s) { return {a.x / s, a.y / s}; }
    friend bool operator==(const V2& a, const V2& b) = default;
};

template <typename T>
struct V3 {
    T x = 0;
    T y = 0;
    T z = 0;

    T Dot(const V3& o) const { return x * o.x + y * o.y + z * o.z; }
    V3 Cross(const V3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    T Length() const { return std::sqrt(x * x + y * y + z * z); }

    // Scales to unit length in place unless the length is 0; returns the former length.
    T Normalize()
    {
        const T l = Length();
        if (l != 0) {
            x /= l;
            y /= l;
            z /= l;
        }
        return l;
    }

    V3 Normalized() const
    {
        V3 v = *this;
        v.Normalize();
        return v;
    }

    // Normalises (a zero vector stays zero), then scales to the given length.
    void SetLength(T length)
    {
        const T l = Length();
        if (l == 0) return;
        const T f = length / l;
        x *= f;
        y *= f;
        z *= f;
    }

    // Angle in radians, 0 when either vector is zero. The cosine is clamped because rounding
    // lets it stray just past 1 for parallel vectors, which would make the angle NaN.
    T AngleTo(const V3& o) const
    {
        const T ll = Length() * o.Length();
        if (ll == 0) return 0;
        T c = Dot(o) / ll;
        if (c > 1)
            c = 1;
        else if (c < -1)
            c = -1;
        return std::acos(c);
    }

    friend V3 operator+(const V3& a, const V3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend V3 operator-(const V3& a, const V3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend V3 operator-(const V3& a) { return {-a.x, -a.y, -a.z}; }
    friend V3 operator*(const V3& a, T s) { return {a.x * s, a.y * s, a.z * s}; }
    friend V3 operator/(const V3& a, T s) { return {a.x / s, a.y / s, a.z / s}; }
    friend bool operator==(const V3& a, const V3& b) = default;
};

template <typename T>
struct V4 {
    T x = 0;
    T y = 0;
    T z = 0;
    T w = 0;

    friend bool operator==(const V4& a, const V4& b) = default;
};

using V2f = V2<float>;
using V2d = V2<double>;
using V3f = V3<float>;
using V3d = V3<double>;

inline V2f Add2(const V2f& a, const V2f& b) { return a + b; }
inline V2f Sub2(const V2f& a, const V2f& b) { return a - b; }
inline V2f Scale2(const V2f& a, float s) { return a * s; }
inline V2f Div2(const V2f& a, float s) { return a / s; }
inline void AddAssign2(V2f& a, const V2f& b) { a = a + b; }
inline void AddAssign3(V3f& a, const V3f& b) { a = a + b; }

// Normalises in place and returns the former length; a zero vector stays unchanged.
inline float Normalize2(V2f& v)
{
    const float l = v.Length();
    if (l != 0) {
        v.x /= l;
        v.y /= l;
    }
    return l;
}

}  // namespace tvect
