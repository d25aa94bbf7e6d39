// The relays: parameters, checks, switching rules and looks.
#include "blocks/relays.h"

#include "blocks/block_conventions.h"
#include "blocks/nonlinear_look.h"
#include "blocks/param_names.h"
#include "model/part_registry.h"

#include <memory>

namespace mivo {
namespace {

// Turns an input signal into two or three fixed output levels, with or without memory of the last
// position. On each tick a block passes its input to a step function, which reads levels and
// thresholds from `params` by index, so a block's constructor, parameter names, check and step
// must all keep one index order. The hysteresis blocks also carry their position from tick to
// tick, and their reset puts it back before a new run. Where two thresholds must be ordered, the
// input rule is tested only after the parameters have passed. The drawn curves are fixed pictures
// that ignore the parameters.
void CheckThen(const Block& block, bool acceptable) {
    if (CheckParameter(acceptable)) CheckSingleInputRule(block);
}

}  // namespace

Relay2::Relay2() : NonlinearBlock(1, 3) {
    params[0] = 1.0;
    params[1] = -1.0;
    params[2] = 0.0;
}

void Relay2::Draw(const Rect& cell, Canvas& canvas) const {
    DrawNonlinearBody(cell, canvas);
    const Point c = cell.Centre();
    const Point line[] = {{cell.left + 5, cell.bottom - 10},
                          {c.x, cell.bottom - 10},
                          {c.x, cell.top + 10},
                          {cell.right - 5, cell.top + 10}};
    DrawCharacteristic(canvas, line);
}

std::string Relay2::GetParamName(int index) const {
    return ParamName(index, {"Вых.сигнал при X > Xпор", "Вых.сигнал при X < Xпор", "Порог срабатывания Xпор"});
}

void Relay2::Check() { CheckSingleInputRule(*this); }

void Relay2::Tick() { StepRelay2(*this, Input()); }

Relay2Hysteresis::Relay2Hysteresis() : NonlinearBlock(1, 4) {
    params[0] = 1.0;
    params[1] = -1.0;
    params[2] = 0.1;
    params[3] = -0.1;
}

void Relay2Hysteresis::Draw(const Rect& cell, Canvas& canvas) const {
    DrawNonlinearBody(cell, canvas);
    const Point c = cell.Centre();
    // The two branches overlap between c.x - 2 and c.x + 2, so together they show a closed loop
    // four pixels wide.
    const Point rising[] = {{cell.left + 5, cell.bottom - 10}, {c.x + 2, cell.bottom - 10}, {c.x + 2, cell.top + 10}};
    const Point falling[] = {{c.x - 2, cell.bottom - 10}, {c.x - 2, cell.top + 10}, {cell.right - 5, cell.top + 10}};
    DrawCharacteristic(canvas, rising);
    DrawCharacteristic(canvas, falling);
}

std::string Relay2Hysteresis::GetParamName(int index) const {
    return ParamName(index, {"Вых.сигнал при X > Xсраб", "Вых.сигнал при X < Xотпуск", "Порог срабатывания Xсраб",
                             "Порог отпускания Xотпуск"});
}

// Equal thresholds pass; only a pick-up below the drop-out is refused.
void Relay2Hysteresis::Check() { CheckThen(*this, !(params[2] < params[3])); }

void Relay2Hysteresis::Reset() {
    on = 0;
    output = 0.0;
}

// With the default thresholds 0.1 and -0.1, inputs 0.2, 0 and -0.1 after a reset give 1, 1 and -1:
// the 0 in between keeps the relay on.
void Relay2Hysteresis::Tick() { StepRelay2Hysteresis(*this, Input()); }

Relay3::Relay3() : NonlinearBlock(1, 4) {
    params[0] = 1.0;
    params[1] = -1.0;
    params[2] = 1.0;
    params[3] = -1.0;
}

void Relay3::Draw(const Rect& cell, Canvas& canvas) const {
    DrawNonlinearBody(cell, canvas);
    const Point c = cell.Centre();
    const Point line[] = {
        {cell.left + 3, cell.bottom - 10}, {c.x - 3, cell.bottom - 10},    {c.x - 3, c.y}, {c.x + 3, c.y},
        {c.x + 3, cell.top + 10},          {cell.right - 3, cell.top + 10}};
    DrawCharacteristic(canvas, line);
}

std::string Relay3::GetParamName(int index) const {
    return ParamName(index, {"Вых.сигнал при X > Xсраб1", "Вых.сигнал при X < Xсраб2",
                             "Правый порог срабатывания Xсраб1", "Левый порог срабатывания Xсраб2"});
}

void Relay3::Check() { CheckThen(*this, !(params[2] < params[3])); }

// The edges differ: with the defaults an input of exactly -1 still gives 0, while exactly 1
// already gives the upper level.
void Relay3::Tick() { StepRelay3(*this, Input()); }

Relay3Hysteresis::Relay3Hysteresis() : NonlinearBlock(1, 4) {
    params[0] = 1.0;
    // Unlike the other relays, index 1 is the hysteresis width and not a second level; the
    // negative output is minus `params[0]`.
    params[1] = 0.1;
    params[2] = 0.4;
    params[3] = -0.4;
}

void Relay3Hysteresis::Draw(const Rect& cell, Canvas& canvas) const {
    DrawNonlinearBody(cell, canvas);
    const Point c = cell.Centre();
    const Point left[] = {{cell.left + 3, cell.bottom - 10}, {c.x - 3, cell.bottom - 10}, {c.x - 3, c.y}};
    // Its verticals at 7 pixels from the centre are where the zero position is left; those of the
    // other two lines, at 3 pixels, are where it is regained.
    const Point middle[] = {{c.x - 7, cell.bottom - 10}, {c.x - 7, c.y}, {c.x + 7, c.y}, {c.x + 7, cell.top + 10}};
    const Point right[] = {{c.x + 3, c.y}, {c.x + 3, cell.top + 10}, {cell.right - 3, cell.top + 10}};
    DrawCharacteristic(canvas, left);
    DrawCharacteristic(canvas, middle);
    DrawCharacteristic(canvas, right);
}

std::string Relay3Hysteresis::GetParamName(int index) const {
    return ParamName(index, {"Амплитуда выхода", "Ширина гистерезиса", "Правый порог срабатывания Xсраб1",
                             "Левый порог срабатывания Xсраб2"});
}

void Relay3Hysteresis::Check() { CheckThen(*this, params[2] >= params[3] && !(params[1] < 1e-10)); }

void Relay3Hysteresis::Reset() {
    position = kZero;
    output = 0.0;
}

void Relay3Hysteresis::Tick() { StepRelay3Hysteresis(*this, Input()); }

void StepRelay3Hysteresis(Relay3Hysteresis& relay, double x) {
    using enum Relay3Hysteresis::Position;
    const double width = relay.params[1];
    const double right = relay.params[2];
    const double left = relay.params[3];
    std::uint8_t& position = relay.position;
    // The position is a reference into the block, so a change lasts to the next tick, but the case
    // is chosen once, from the position at entry.
    switch (position) {
    case kNegative:
        if (x > left + width) position = kZero;
        // Tested even if the line above did not fire, and it overrides it. With the defaults, 0.5
        // goes from negative straight to positive, -0.2 only to zero, and -0.35 stays negative
        // because the release point is -0.3.
        if (x > right) position = kPositive;
        break;
    case kZero:
        if (x < left) position = kNegative;
        if (x > right) position = kPositive;
        break;
    default:
        // The mirror image: by default the positive position is held down to 0.3, although it was
        // entered above 0.4.
        if (x < right - width) position = kZero;
        if (x < left) position = kNegative;
        break;
    }
    const double amplitude = relay.params[0];
    relay.output = position == kNegative ? -amplitude : position == kPositive ? amplitude : 0.0;
}

void InstallRelays() {
    InstallPartFactory(kRelay2Code, []() -> std::unique_ptr<Part> { return std::make_unique<Relay2>(); });
    InstallPartFactory(kRelay2HysteresisCode,
                       []() -> std::unique_ptr<Part> { return std::make_unique<Relay2Hysteresis>(); });
    InstallPartFactory(kRelay3Code, []() -> std::unique_ptr<Part> { return std::make_unique<Relay3>(); });
    InstallPartFactory(kRelay3HysteresisCode,
                       []() -> std::unique_ptr<Part> { return std::make_unique<Relay3Hysteresis>(); });
}

}  // namespace mivo
