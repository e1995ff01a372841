// Ear clipping, one algorithm for three point types; each runs in its own precision.
#include "foundation/Triangulate.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace tgeom {

namespace {

template <typename T>
struct Point {
    T x;
    T y;
};

template <typename T>
Point<T> Sub(Point<T> a, Point<T> b)
{
    return {a.x - b.x, a.y - b.y};
}

template <typename T>
T Cross(Point<T> a, Point<T> b)
{
    return a.x * b.y - a.y * b.x;
}

template <typename T>
T Dot(Point<T> a, Point<T> b)
{
    return a.x * b.x + a.y * b.y;
}

template <typename T, typename P>
class EarClipper {
public:
    EarClipper(std::span<const P> points, std::vector<std::uint32_t>& out)
        : points_(points), n_(std::uint32_t(points.size())), removed_(points.size(), 0), out_(out)
    {
    }

    void Run()
    {
        const T sign = Orientation();
        std::uint32_t b = n_ - 1;
        std::uint32_t e = 0;
        std::uint32_t c = 1;
        std::uint32_t remaining = n_;
        // A full round without an ear ends at stop with a forced clip, so every pass through
        // the loop either clips or moves towards stop: the loop ends after n - 2 clips.
        std::uint32_t stop = n_ - 1;
        for (;;) {
            bool clip = remaining == 3 || e == stop;
            if (!clip) {
                const T turn = sign * Cross(Sub(At(b), At(e)), Sub(At(c), At(e)));
                // Collinear counts as convex; NaN does not.
                clip = turn >= 0 && !Blocked(b, e, c, sign);
            }
            if (!clip) {
                b = e;
                e = c;
                c = Next(c);
                continue;
            }
            out_.insert(out_.end(), {b, e, c});
            removed_[e] = 1;
            stop = b;
            if (remaining == 3) return;
            --remaining;
            e = c;
            c = Next(c);
        }
    }

private:
    Point<T> At(std::uint32_t i) const { return {points_[i].x, points_[i].y}; }

    // Always ends: at least three vertices stay unremoved.
    std::uint32_t Next(std::uint32_t i) const
    {
        do i = i + 1 == n_ ? 0 : i + 1;
        while (removed_[i]);
        return i;
    }

    // -1 for a counter-clockwise polygon (y up), +1 otherwise, from the sum of the angles
    // turned at the corners.
    T Orientation() const
    {
        constexpr T twoPi = T(2) * std::numbers::pi_v<T>;
        const T limit = T(n_ - 2) * std::numbers::pi_v<T> + T(0.017453292519943143);
        T sum = 0;
        for (std::uint32_t i = 0; i < n_; ++i) {
            const Point<T> p = At(i);
            const Point<T> toPrev = Sub(At(i == 0 ? n_ - 1 : i - 1), p);
            const Point<T> toNext = Sub(At(i + 1 == n_ ? 0 : i + 1), p);
            T angle = std::atan2(Cross(toPrev, toNext), Dot(toPrev, toNext));
            if (angle < 0) angle += twoPi;
            sum += angle;
            if (sum > limit) return -1;
        }
        return 1;
    }

    // Inward normal of the edge from -> to; a zero-length edge keeps its zero normal.
    static Point<T> InwardNormal(Point<T> from, Point<T> to, T sign)
    {
        const Point<T> d = Sub(to, from);
        Point<T> n{sign * d.y, -sign * d.x};
        const T length = std::sqrt(n.x * n.x + n.y * n.y);
        if (length != 0) {
            n.x /= length;
            n.y /= length;
        }
        return n;
    }

    // Whether a remaining vertex lies inside the ear (b, e, c) or within 1e-9 of it. Vertices
    // sitting exactly on a corner of the ear (repeated points) do not block.
    bool Blocked(std::uint32_t b, std::uint32_t e, std::uint32_t c, T sign) const
    {
        constexpr T margin = T(-1e-9);
        const Point<T> pb = At(b);
        const Point<T> pe = At(e);
        const Point<T> pc = At(c);
        const Point<T> nb = InwardNormal(pb, pe, sign);
        const Point<T> ne = InwardNormal(pe, pc, sign);
        const Point<T> nc = InwardNormal(pc, pb, sign);
        for (std::uint32_t i = 0; i < n_; ++i) {
            if (removed_[i] || i == b || i == e || i == c) continue;
            const Point<T> p = At(i);
            if ((p.x == pb.x && p.y == pb.y) || (p.x == pc.x && p.y == pc.y) || (p.x == pe.x && p.y == pe.y)) continue;
            if (Dot(Sub(p, pb), nb) > margin && Dot(Sub(p, pe), ne) > margin && Dot(Sub(p, pc), nc) > margin)
                return true;
        }
        return false;
    }

    std::span<const P> points_;
    std::uint32_t n_;
    std::vector<std::uint8_t> removed_;
    std::vector<std::uint32_t>& out_;
};

template <typename T, typename P>
bool Triangulate(std::span<const P> points, std::vector<std::uint32_t>& indices)
{
    // Indices are 32-bit; a larger polygon cannot be described.
    if (points.size() < 3 || points.size() > std::numeric_limits<std::uint32_t>::max()) return false;
    if (points.size() == 3) {
        indices.insert(indices.end(), {0u, 1u, 2u});
        return true;
    }
    indices.reserve(indices.size() + 3 * (points.size() - 2));
    EarClipper<T, P>(points, indices).Run();
    return true;
}

}  // namespace

bool TriangulatePolygon2f(std::span<const tvect::V2<float>> points, std::vector<std::uint32_t>& indices)
{
    return Triangulate<float>(points, indices);
}

bool TriangulatePolygon3f(std::span<const tvect::V3<float>> points, std::vector<std::uint32_t>& indices)
{
    return Triangulate<float>(points, indices);
}

bool TriangulatePolygon2d(std::span<const tvect::V2<double>> points, std::vector<std::uint32_t>& indices)
{
    return Triangulate<double>(points, indices);
}

}  // namespace tgeom
