// The functional generator: the replayed span, the local time, the suggested step and the look.
#include "blocks/function_generator.h"

#include "blocks/block_conventions.h"
#include "blocks/generator_look.h"
#include "model/part_registry.h"
#include "model/run_state.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace mivo {
namespace {

constexpr double kSmallestSpacing = 1e-4;
// What a table of fewer than two points suggests, before the tenth is taken.
constexpr double kSpacingWithoutPoints = 1e10;

}  // namespace

FunctionGenerator::FunctionGenerator() { blockClass = kClassSource; }

void FunctionGenerator::Draw(const Rect& cell, Canvas& canvas) const {
    DrawLabelledGenerator(cell, canvas, "F(t)", 13);
}

void FunctionGenerator::Check() { CheckSourceRule(*this); }

void FunctionGenerator::Reset() {
    const auto& points = table.points;
    tmin = points.empty() ? 0.0 : points.front().x;
    tmax = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        tmin = std::min(tmin, points[i].x);
        tmax = std::max(tmax, points[i].x);
    }
    localTime = tmin;
}

void FunctionGenerator::Tick() {
    output = table.Interpolate(localTime);
    localTime += timeStep;
    if (localTime <= tmax) return;
    localTime = localTime - tmax + tmin;
    // A step longer than the period leaves one turn back short of the span, and every later step
    // further beyond it: the remainder brings the local time back into the span whatever the step.
    const double period = tmax - tmin;
    if (localTime > tmax && period > 0.0) localTime = tmin + std::fmod(localTime - tmin, period);
}

double FunctionGenerator::MaxStep() const {
    const auto& points = table.points;
    double smallest = kSpacingWithoutPoints;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        double spacing = std::fabs(points[i + 1].x - points[i].x);
        if (!(spacing >= kSmallestSpacing)) spacing = kSmallestSpacing;  // NaN too
        if (i == 0 || spacing < smallest) smallest = spacing;
    }
    return 0.1 * smallest;
}

void InstallFunctionGenerator() {
    InstallPartFactory(kFunctionGeneratorCode,
                       []() -> std::unique_ptr<Part> { return std::make_unique<FunctionGenerator>(); });
}

}  // namespace mivo
