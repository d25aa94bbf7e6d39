// The dead zone, limit, quantizer and backlash: parameters, checks, characteristics, looks.
#include "blocks/nonlinearities.h"

#include "blocks/block_conventions.h"
#include "blocks/nonlinear_look.h"
#include "blocks/param_names.h"
#include "model/part_registry.h"

#include <cfenv>
#include <cmath>
#include <memory>
#include <vector>

namespace mivo {
namespace {

// Gives five blocks a characteristic that maps one input to one output. Tick fetches the input
// through NonlinearBlock and hands it with the block to a Step function, which reads the
// thresholds from params and writes the output; StepQuantizer is defined here, the other four
// inline in the header. Check judges the parameters first and the wiring second. Draw puts a curve
// of fixed shape over the common body, so the picture does not follow the parameter values.
constexpr const char* kUpperLimitName = "Ограничение сверху Hв>0";
constexpr const char* kLowerLimitName = "Ограничение снизу Hн<0";

// The wiring rule is looked at only when CheckParameter returns true, so a refused parameter ends
// the check.
void CheckThen(const Block& block, bool acceptable) {
    if (CheckParameter(acceptable)) CheckSingleInputRule(block);
}

}  // namespace

NonlinearBlock::NonlinearBlock(std::uint8_t isStepped, std::uint16_t count) {
    blockClass = kClassNonlinear;
    stepped = isStepped;
    paramCount = count;
}

double NonlinearBlock::Input() const {
    const Block* input = FirstInput(*this);
    return input ? input->output : 0.0;
}

DeadZone::DeadZone() : NonlinearBlock(0, 1) { params[0] = 0.1; }

void DeadZone::Draw(const Rect& cell, Canvas& canvas) const {
    DrawNonlinearBody(cell, canvas);
    const Point c = cell.Centre();
    // Vertical coordinates grow downwards, so the curve climbs from bottom left to top right. The
    // flat six pixels around the centre are the dead zone.
    const Point line[] = {
        {cell.left + 5, cell.bottom - 8}, {c.x - 3, c.y}, {c.x + 3, c.y}, {cell.right - 5, cell.top + 8}};
    DrawCharacteristic(canvas, line);
}

std::string DeadZone::GetParamName(int index) const {
    return index == 0 ? "Величина зоны нечувствительности d" : std::string();
}

// The negated comparison also accepts NaN; rewriting it as params[0] >= 0.0 would change that.
void DeadZone::Check() { CheckThen(*this, !(params[0] < 0.0)); }

void DeadZone::Tick() { StepDeadZone(*this, Input()); }

Limit::Limit() : NonlinearBlock(0, 2) {
    params[0] = 1.0;
    params[1] = -1.0;
}

void Limit::Draw(const Rect& cell, Canvas& canvas) const {
    DrawNonlinearBody(cell, canvas);
    const Point line[] = {{cell.left + 5, cell.bottom - 10},
                          {cell.left + 10, cell.bottom - 10},
                          {cell.right - 10, cell.top + 10},
                          {cell.right - 5, cell.top + 10}};
    DrawCharacteristic(canvas, line);
}

std::string Limit::GetParamName(int index) const { return ParamName(index, {kUpperLimitName, kLowerLimitName}); }

// Only the order of the two limits is tested. Limits of 2 and 1 pass although both are positive,
// and equal limits pass too: with both at 0.5 every ordinary input gives 0.5.
void Limit::Check() { CheckThen(*this, !(params[0] < params[1])); }

void Limit::Tick() { StepLimit(*this, Input()); }

DeadZoneLimit::DeadZoneLimit() : NonlinearBlock(0, 3) {
    params[0] = 0.1;
    params[1] = 1.0;
    params[2] = -1.0;
}

void DeadZoneLimit::Draw(const Rect& cell, Canvas& canvas) const {
    DrawNonlinearBody(cell, canvas);
    const Point c = cell.Centre();
    const Point line[] = {
        {cell.left + 5, cell.bottom - 10}, {cell.left + 8, cell.bottom - 10}, {c.x - 2, c.y}, {c.x + 2, c.y},
        {cell.right - 8, cell.top + 10},   {cell.right - 5, cell.top + 10}};
    DrawCharacteristic(canvas, line);
}

std::string DeadZoneLimit::GetParamName(int index) const {
    return ParamName(index, {"Величина зоны невувствительности d", kUpperLimitName, kLowerLimitName});
}

void DeadZoneLimit::Check() { CheckThen(*this, !(params[0] < 0.0) && !(params[1] < params[2])); }

// The limits apply after d has been taken off, so with the default parameters the output reaches 1
// at x = 1.1 rather than at 1: an input of 1.05 gives 0.95, and 2 gives 1.9, which is cut to 1.
void DeadZoneLimit::Tick() { StepDeadZoneLimit(*this, Input()); }

// The first argument marks the output as stepped, unlike in the other four blocks here. The
// default step is 1/256, a power of two, so its 32-bit multiples are exact in a double.
Quantizer::Quantizer() : NonlinearBlock(1, 1) { params[0] = 0.00390625; }

void Quantizer::Draw(const Rect& cell, Canvas& canvas) const {
    DrawNonlinearBody(cell, canvas);
    const Point c = cell.Centre();
    std::vector<Point> stairs{{c.x - 18, c.y + 16}};
    // Nine treads of four pixels, each four pixels higher than the last. The tread for i = 0 ends
    // at c.x + 2, where the one for i = 1 begins, so the polyline joins them with a vertical
    // riser.
    for (int i = -4; i <= 4; ++i) {
        stairs.push_back({c.x + 4 * i - 2, c.y - 4 * i});
        stairs.push_back({c.x + 4 * i + 2, c.y - 4 * i});
    }
    DrawCharacteristic(canvas, stairs);
}

std::string Quantizer::GetParamName(int index) const { return index == 0 ? "Шаг квантования" : std::string(); }

// The lower bound also keeps out zero and negative steps, which matters because StepQuantizer
// divides by the step.
void Quantizer::Check() { CheckThen(*this, !(params[0] < 1e-20)); }

void Quantizer::Tick() { StepQuantizer(*this, Input()); }

void StepQuantizer(Quantizer& block, double x) {
    const double step = block.params[0];
    // nearbyint follows the current rounding mode, which by default sends ties to the even
    // multiple: with a step of 0.5, 1.25 is 2.5 steps and gives 1.0, while 1.75 is 3.5 steps and
    // gives 2.0.
    const double multiple = std::nearbyint(x / step);
    // The multiple is a 32-bit integer; converting anything beyond that range would be undefined.
    if (!(multiple >= -2147483648.0 && multiple <= 2147483647.0)) {
        std::feraiseexcept(FE_INVALID);
        return;
    }
    // Going through the integer also turns a multiple of -0.0, from a small negative input, into
    // plain 0.
    block.output = static_cast<double>(static_cast<std::int32_t>(multiple)) * step;
}

Backlash::Backlash() : NonlinearBlock(0, 1) { params[0] = 0.1; }

void Backlash::Draw(const Rect& cell, Canvas& canvas) const {
    DrawNonlinearBody(cell, canvas);
    const Point c = cell.Centre();
    // The rising branch lies to the right of the falling one because a growing input must first
    // cross the half width before the output follows.
    const Point rising[] = {{c.x - 10, c.y + 12}, {c.x + 14, c.y - 12}};
    const Point falling[] = {{c.x - 14, c.y + 12}, {c.x + 10, c.y - 12}};
    DrawCharacteristic(canvas, rising);
    DrawCharacteristic(canvas, falling);
    // Each dash runs exactly from the falling branch to the rising one, showing the output held
    // while the input crosses the gap. For i = -2 it goes from c.x + 8 to c.x + 12 at c.y - 10.
    for (int i = -2; i <= 2; ++i) {
        const Point dash[] = {{c.x - 5 * i - 2, c.y + 5 * i}, {c.x - 5 * i + 2, c.y + 5 * i}};
        DrawCharacteristic(canvas, dash);
    }
}

std::string Backlash::GetParamName(int index) const { return index == 0 ? "Половина ширины люфта" : std::string(); }

void Backlash::Check() { CheckThen(*this, !(params[0] < 1e-20)); }

// With a half width of 0.1 and an output of 0, an input of 0.3 pulls the output to 0.2. Going back
// to 0.15 leaves it there, since 0.15 is not below 0.1; going on to 0.05 moves it to 0.15.
void Backlash::Tick() { StepBacklash(*this, Input()); }

void InstallNonlinearities() {
    InstallPartFactory(kDeadZoneCode, []() -> std::unique_ptr<Part> { return std::make_unique<DeadZone>(); });
    InstallPartFactory(kLimitCode, []() -> std::unique_ptr<Part> { return std::make_unique<Limit>(); });
    InstallPartFactory(kDeadZoneLimitCode, []() -> std::unique_ptr<Part> { return std::make_unique<DeadZoneLimit>(); });
    InstallPartFactory(kQuantizerCode, []() -> std::unique_ptr<Part> { return std::make_unique<Quantizer>(); });
    InstallPartFactory(kBacklashCode, []() -> std::unique_ptr<Part> { return std::make_unique<Backlash>(); });
}

}  // namespace mivo
