// The union and the centroid against an independent computation of the upper envelope: every shape
// is linear between consecutive breakpoints and pairwise crossings, found here by brute force, so the
// envelope is linear there too and Simpson's rule integrates it and x times it exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "fuzzy/envelope.h"

namespace mivo {
namespace {

// Linear interpolation on an ordered shape, 0 outside it.
double ValueOn(const Shape& s, double x) {
    if (s.size() < 2 || x < s.front().x || x > s.back().x) return 0.0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (x <= s[i].x) {
            const double t = (x - s[i - 1].x) / (s[i].x - s[i - 1].x);
            return s[i - 1].y + t * (s[i].y - s[i - 1].y);
        }
    }
    return 0.0;
}

double EnvelopeAt(const std::vector<Shape>& shapes, double x) {
    double y = 0.0;
    for (const Shape& s : shapes) y = std::max(y, ValueOn(s, x));
    return y;
}

// Every abscissa where some shape has a corner or two shapes cross.
std::vector<double> CriticalAbscissas(const std::vector<Shape>& shapes) {
    std::vector<double> xs;
    for (const Shape& s : shapes) {
        for (const ShapePoint& p : s) xs.push_back(p.x);
    }
    std::vector<double> corners = xs;
    std::sort(corners.begin(), corners.end());
    for (std::size_t a = 0; a < shapes.size(); ++a) {
        for (std::size_t b = a + 1; b < shapes.size(); ++b) {
            for (std::size_t k = 1; k < corners.size(); ++k) {
                const double lo = corners[k - 1], hi = corners[k];
                if (hi - lo < 1e-12) continue;
                // Both shapes are linear on [lo, hi]; look for a sign change of their difference.
                const double eps = (hi - lo) * 1e-12;
                const double d0 = ValueOn(shapes[a], lo + eps) - ValueOn(shapes[b], lo + eps);
                const double d1 = ValueOn(shapes[a], hi - eps) - ValueOn(shapes[b], hi - eps);
                if ((d0 < 0) != (d1 < 0) && d0 != d1) xs.push_back(lo + eps + (hi - lo - 2 * eps) * d0 / (d0 - d1));
            }
        }
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

double IndependentCentroid(const std::vector<Shape>& shapes) {
    const std::vector<double> xs = CriticalAbscissas(shapes);
    double area = 0, moment = 0;
    for (std::size_t i = 1; i < xs.size(); ++i) {
        const double a = xs[i - 1], b = xs[i], m = (a + b) / 2, h = b - a;
        if (h <= 0) continue;
        // Inner samples, so that a jump at an end of the interval does not count.
        const double e = h * 1e-9;
        const double fa = EnvelopeAt(shapes, a + e), fm = EnvelopeAt(shapes, m), fb = EnvelopeAt(shapes, b - e);
        area += h / 6 * (fa + 4 * fm + fb);
        moment += h / 6 * (a * fa + 4 * m * fm + b * fb);
    }
    return moment / area;
}

Shape RandomShape(std::mt19937& random) {
    std::uniform_real_distribution<double> position(-5, 5), width(0.2, 3), level(0.05, 1);
    const double left = position(random);
    const double h = level(random);
    if (random() % 2) {
        const double w = width(random);
        return {{left, 0}, {left + w, h}, {left + w + width(random), 0}};
    }
    const double a = width(random), b = width(random), c = width(random);
    return {{left, 0}, {left + a, h}, {left + a + b, h}, {left + a + b + c, 0}};
}

TEST(EnvelopeIntegral, UnionAndCentroidAgreeWithBruteForce) {
    std::mt19937 random(2024);
    for (int trial = 0; trial < 300; ++trial) {
        const std::size_t count = 1 + random() % 8;
        std::vector<Shape> shapes;
        Shape accumulated;
        for (std::size_t i = 0; i < count; ++i) {
            shapes.push_back(RandomShape(random));
            UniteShape(accumulated, shapes.back());
        }
        // The union is the envelope everywhere, not only at its corners.
        std::uniform_real_distribution<double> anywhere(-6, 14);
        for (int k = 0; k < 50; ++k) {
            const double x = anywhere(random);
            ASSERT_NEAR(ValueOn(accumulated, x), EnvelopeAt(shapes, x), 1e-9) << "trial " << trial << " x " << x;
        }
        ASSERT_NEAR(Centroid(accumulated), IndependentCentroid(shapes), 1e-9) << "trial " << trial;
    }
}

TEST(EnvelopeIntegral, ClippedAndScaledShapesToo) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> degree(0.001, 1);
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<Shape> shapes;
        Shape accumulated;
        for (int i = 0; i < 5; ++i) {
            const Shape f = RandomShape(random);
            shapes.push_back(trial % 2 ? ClipShape(f, degree(random)) : ScaleShape(f, degree(random)));
            UniteShape(accumulated, shapes.back());
        }
        ASSERT_NEAR(Centroid(accumulated), IndependentCentroid(shapes), 1e-9) << "trial " << trial;
    }
}

}  // namespace
}  // namespace mivo
