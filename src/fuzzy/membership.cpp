// Evaluation and normalisation of membership functions.
#include "fuzzy/membership.h"

#include <algorithm>
#include <cmath>

namespace mivo {

namespace {
constexpr double kVerticalStep = 1e-8;  // a segment this narrow counts as vertical
constexpr double kMinStep = 1e-4;       // smallest abscissa step of a normalised function
constexpr double kZeroEnd = 0.001;      // membership above which a zero end point is added
}  // namespace

double EvaluateFunction(const Shape& p, double x) {
    double y = 0.0;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const ShapePoint& a = p[i];
        const ShapePoint& b = p[i + 1];
        if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
        if (std::fabs(b.x - a.x) < kVerticalStep) {
            y = b.y;
        } else {
            y = a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x);
        }
    }
    return y;
}

void NormalizeFunction(MembershipFunction& f) {
    Shape& p = f.points;
    if (p.empty()) return;
    if (p.size() >= 2 && p[0].x > p[1].x) std::reverse(p.begin(), p.end());
    if (p.size() == 2 && std::fabs(p[1].x - p[0].x) < kMinStep) {
        const ShapePoint top = p[1];
        p = {{top.x - kMinStep, 0.0}, top, {top.x + kMinStep, 0.0}};
    }
    for (std::size_t i = 1; i < p.size(); ++i) {
        if (p[i].x - p[i - 1].x < kMinStep) p[i].x = p[i - 1].x + kMinStep;
    }
    if (p.front().y > kZeroEnd) p.insert(p.begin(), ShapePoint{p.front().x - kMinStep, 0.0});
    if (p.back().y > kZeroEnd) p.push_back(ShapePoint{p.back().x + kMinStep, 0.0});
}

void NormalizeAll(FuzzyModel& model) {
    std::erase_if(model.functions, [](const MembershipFunction& f) { return f.points.empty(); });
    for (MembershipFunction& f : model.functions) NormalizeFunction(f);
}

}  // namespace mivo
