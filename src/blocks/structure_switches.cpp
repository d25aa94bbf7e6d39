// The structure switches: threshold, check, tick and the contact they are drawn as.
#include "blocks/structure_switches.h"

#include "blocks/block_look.h"
#include "blocks/param_names.h"
#include "model/error_state.h"
#include "model/part_registry.h"

#include <memory>

namespace mivo {
namespace {

constexpr std::uint8_t kErrorSwitchInputs = 20;

template <typename T>
std::unique_ptr<Part> Make() {
    return std::make_unique<T>();
}

}  // namespace

StructureSwitch::StructureSwitch(bool passesAbove) : passesAbove_(passesAbove) {
    paramCount = 1;
    params[0] = 0.0;
}

void StructureSwitch::Draw(const Rect& cell, Canvas& canvas) const {
    canvas.SetPen(kBlack, 1);
    canvas.SetBrush(BodyFill(kBlockSilver));
    canvas.Rectangle(BodyRect(cell));
    const Point c = cell.Centre();
    const int right = cell.right - 1, bottom = cell.bottom - 1;
    // The control: a stub from the bottom edge into the box of the coil.
    canvas.Line({c.x, bottom}, {c.x, bottom - 6});
    canvas.NoBrush();
    canvas.Rectangle({c.x - 7, c.y + 5, c.x + 7, bottom - 5});
    // The signal path with its arrow at the right edge.
    canvas.Line({cell.left, c.y}, {c.x - 7, c.y});
    canvas.Line({c.x + 7, c.y}, {right, c.y});
    canvas.Line({right, c.y}, {right - 5, c.y - 3});
    canvas.Line({right, c.y}, {right - 5, c.y + 3});
    if (passesAbove_) {
        canvas.Line({c.x - 7, c.y}, {c.x + 7, c.y - 14});  // open until the control acts
    } else {
        const Point contact[] = {{c.x - 7, c.y}, {c.x - 7, c.y - 7}, {c.x + 10, c.y - 2}};
        canvas.Polyline(contact);
        canvas.Line({c.x + 7, c.y - 7}, {c.x + 7, c.y});
    }
}

std::string StructureSwitch::GetParamName(int index) const { return ParamName(index, {"Порог срабатывания"}); }

void StructureSwitch::Check() {
    if (inputs[kTop] || inputs[kRight]) errorCode = kErrorSwitchInputs;
}

void StructureSwitch::Tick() {
    const Block* control = inputs[kBottom];
    const Block* signal = inputs[kLeft];
    const double threshold = params[0];
    const bool passes = control && (passesAbove_ ? control->output > threshold : control->output <= threshold);
    if (passes && signal) {
        output = signal->output;
        stepped = signal->stepped;
    } else {
        output = 0.0;
        stepped = 1;
    }
}

void InstallStructureSwitches() {
    InstallPartFactory(kStructureSwitchOnCode, Make<StructureSwitchOn>);
    InstallPartFactory(kStructureSwitchOffCode, Make<StructureSwitchOff>);
}

}  // namespace mivo
