// The incremental speed sensor: parameter, check, counting tick, transfer and the gear it is drawn as.
#include "blocks/speed_sensor.h"

#include "blocks/block_conventions.h"
#include "blocks/block_look.h"
#include "blocks/param_names.h"
#include "model/part_registry.h"
#include "model/run_state.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace mivo {
namespace {

// Simulates a sensor that adds up marks in proportion to its input and renews its output only when
// more than one mark has gathered. The tick fetches the input and leaves the sum, the elapsed time
// and the output to the shared step; a reset clears all three. For the frequency analyses the
// block is an integrator instead, and on the diagram it is a gear.
constexpr int kTeeth = 8;
constexpr double kOuterRadius = 15;
constexpr double kInnerRadius = 10;

Point OnCircle(Point centre, double radius, double angle) {
    return {static_cast<int>(std::lround(centre.x + radius * std::cos(angle))),
            static_cast<int>(std::lround(centre.y + radius * std::sin(angle)))};
}

}  // namespace

SpeedSensor::SpeedSensor() {
    paramCount = 1;
    params[0] = 1.0;
}

void SpeedSensor::Draw(const Rect& cell, Canvas& canvas) const {
    canvas.SetPen(kBlack, 1);
    canvas.SetBrush(BodyFill(kBlockSilver));
    canvas.Rectangle(BodyRect(cell));
    // Each tooth: an eighth of a turn, half of it on the outer radius and half on the inner.
    constexpr double kHalfTooth = std::numbers::pi / kTeeth;
    const Point c = cell.Centre();
    std::vector<Point> gear;
    for (int tooth = 0; tooth < kTeeth; ++tooth) {
        // Tooth 0 runs on the outer radius from -22.5 to 0 degrees and on the inner from 0 to
        // 22.5, where tooth 1 starts.
        const double start = -kHalfTooth + 2 * kHalfTooth * tooth;
        gear.push_back(OnCircle(c, kOuterRadius, start));
        gear.push_back(OnCircle(c, kOuterRadius, start + kHalfTooth));
        gear.push_back(OnCircle(c, kInnerRadius, start + kHalfTooth));
        gear.push_back(OnCircle(c, kInnerRadius, start + 2 * kHalfTooth));
    }
    // Repeats the first point to close the outline.
    gear.push_back(gear.front());
    canvas.Polyline(gear);
}

std::string SpeedSensor::GetParamName(int index) const { return ParamName(index, {"Метки/сек при 1 на входе"}); }

void SpeedSensor::Check() { CheckSingleInputRule(*this); }

void SpeedSensor::Reset() {
    output = 0.0;
    marks = 0.0;
    countingTime = 0.0;
}

void SpeedSensor::Tick() {
    const Block* input = FirstInput(*this);
    // Leaves before the time is counted, so a spell without input does not lower the next mean.
    if (!input) return;
    // With K = 1, input 3 and step 0.1, the fourth step reaches 1.2 marks in 0.4 s and shows 3.
    StepSpeedSensor(*this, input->output, timeStep);
}

RationalFunction SpeedSensor::GetTransfer(int) const {
    RationalFunction w{NewPolynomial(0), NewPolynomial(1)};
    w.numerator.coefficients[0] = params[0];
    // The index is the power of s, so this is the s in K / s.
    w.denominator.coefficients[1] = 1;
    return w;
}

void InstallSpeedSensor() {
    InstallPartFactory(kSpeedSensorCode, []() -> std::unique_ptr<Part> { return std::make_unique<SpeedSensor>(); });
}

}  // namespace mivo
