// The parameter-control block: choosing and resolving its target, the latch and the ordered write.
#include "blocks/parameter_control.h"

#include "blocks/block_conventions.h"
#include "blocks/block_look.h"
#include "model/error_state.h"
#include "model/part_registry.h"
#include "model/schema.h"

#include <memory>

namespace mivo {
namespace {

// Feeds a signal into a parameter of another block. SetTarget stores the cell and parameter index,
// Prepare turns them into a pointer, and Reset learns from the block chain which of the two ticks
// first. Tick then samples the input into pending_, and WritePending hands it to the target before
// or after the sampling, depending on that order. Prepare therefore has to come before Reset, and
// Reset before the first Tick.
constexpr std::uint8_t kErrorNoControlledBlock = 30;
constexpr std::uint8_t kErrorNotControllable = 31;

// The block must not be null, since its type code is read at once; both callers test for that
// first.
ParamBlock* Controllable(Block* block) {
    if (block->typeCode > kLastControllableCode) return nullptr;
    auto* withParams = dynamic_cast<ParamBlock*>(block);
    return withParams && withParams->paramCount > 0 ? withParams : nullptr;
}

}  // namespace

ControlTargetChoice ChooseControlTarget(const Schema& schema, int col, int row) {
    // A block in the first column or row has no diagonal neighbour, and the guard keeps an index
    // of -1 from reaching At.
    Block* block = col > 0 && row > 0 ? AsBlock(schema.At(col - 1, row - 1)) : nullptr;
    if (!block) return {nullptr, "Управляемый блок не найден!"};
    ParamBlock* target = Controllable(block);
    if (!target) return {nullptr, "Блок не может быть управляемым!"};
    return {target, {}};
}

void ParameterControl::SetTarget(int col, int row, int index) {
    targetCol = col;
    targetRow = row;
    paramIndex = static_cast<std::uint8_t>(index);
}

void ParameterControl::Draw(const Rect& cell, Canvas& canvas) const {
    canvas.SetPen(kBlack, 1);
    canvas.SetBrush(BodyFill(kBlockSilver));
    canvas.Rectangle(BodyRect(cell));
    const Point c = cell.Centre();
    const int left = cell.left, top = cell.top, right = cell.right - 1, bottom = cell.bottom - 1;
    // An arrow toward the controlled block at the top left.
    canvas.Line({right - 5, bottom - 5}, {left, top});
    canvas.Line({left, top}, {left + 4, top + 2});
    canvas.Line({left, top}, {left + 2, top + 4});
    canvas.Line(c, {c.x, bottom});
    canvas.Rectangle({left + 5, c.y - 5, right - 5, c.y + 5});
}

void ParameterControl::Prepare(Schema& origin) {
    Block::Prepare(origin);
    // Cleared before the search so that a failed one leaves null, which Tick tests, and not the
    // target of an earlier run.
    target = nullptr;
    Block* block = targetCol >= 0 && targetRow >= 0 ? AsBlock(origin.At(targetCol, targetRow)) : nullptr;
    if (!block) {
        errorCode = kErrorNoControlledBlock;
        return;
    }
    ParamBlock* controlled = Controllable(block);
    // The block in the cell may have changed since the parameter was chosen.
    if (!controlled || paramIndex >= controlled->paramCount) {
        errorCode = kErrorNotControllable;
        return;
    }
    target = controlled;
}

void ParameterControl::Check() { CheckExactlyOneInputRule(*this); }

void ParameterControl::Reset() {
    output = 0.0;
    active = 0;
    hasPending_ = false;
    // The target counts as ticking first unless the walk finds it further down the chain.
    targetTicksFirst_ = true;
    for (const Block* b = next; b; b = b->next)
        if (b == target) targetTicksFirst_ = false;
}

void ParameterControl::Tick() {
    const Block* input = FirstInput(*this);
    if (!target || !input) return;
    // A target that ticks after this block must not yet see this step's value.
    if (!targetTicksFirst_) WritePending();
    const double u = input->output;
    // Zeros before the first non-zero input leave the parameter alone, but later ones are written:
    // the inputs 0, 0, 3, 0 write 3 and then 0.
    if (u != 0.0) active = 1;
    if (active) {
        pending_ = u;
        hasPending_ = true;
    }
    // The target has already ticked in this step, so writing at once still shows it the value only
    // in the next one.
    if (targetTicksFirst_) WritePending();
}

// A value is left over here when the target ticks after this block, because its write would have
// waited for the next Tick.
void ParameterControl::Stop() { WritePending(); }

void ParameterControl::WritePending() {
    if (!hasPending_) return;
    // The target needs no null test, as hasPending_ is set only in Tick after that test.
    target->params[paramIndex] = pending_;
    hasPending_ = false;
}

void InstallParameterControl() {
    InstallPartFactory(kParameterControlCode,
                       []() -> std::unique_ptr<Part> { return std::make_unique<ParameterControl>(); });
}

}  // namespace mivo
