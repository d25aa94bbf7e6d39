// The parameter-control block (code 40): writes its input into a parameter of the block diagonally above
// and to its left, at every step of a run once the input has first been non-zero.
#pragma once

#include "model/part_registry.h"

#include <cstdint>
#include <string_view>

namespace mivo {

class Schema;

// Only blocks up to this type code with at least one parameter can be controlled.
inline constexpr TypeCode kLastControllableCode = kMultiplierCode;

// What the properties dialog of a parameter-control block at (col, row) finds to control: the parameter
// block at (col - 1, row - 1), or the refusal to show instead ("Управляемый блок не найден!" when there
// is no block there, "Блок не может быть управляемым!" when it cannot be controlled).
struct ControlTargetChoice {
    ParamBlock* target = nullptr;
    std::string_view refusal;
};
ControlTargetChoice ChooseControlTarget(const Schema& schema, int col, int row);

// The order of the write and the target's tick is fixed: whatever the evaluation order, the target sees
// the value written at one step from the next step on. (The same step cannot hold in every schema: the
// input may itself depend on the target's output in that step.)
class ParameterControl : public Block {
public:
    ParamBlock* target = nullptr;  // resolved by Prepare
    std::int32_t targetCol = -1;   // -1: never chosen
    std::int32_t targetRow = -1;
    std::uint8_t paramIndex = 0;
    std::uint8_t active = 0;  // latched by the first non-zero input of a run

    // What the properties dialog stores on OK. Not part of the payload: a loaded or copied block has no
    // target until it is chosen again.
    void SetTarget(int col, int row, int index);

    void Draw(const Rect& cell, Canvas& canvas) const override;
    // Finds the target in `origin`: error 30 when none was chosen or its cell holds no block, 31 when the
    // block there cannot be controlled or has no parameter at the chosen index.
    void Prepare(Schema& origin) override;
    void Check() override;
    // Clears the latch and learns whether the target ticks before or after this block.
    void Reset() override;
    void Tick() override;
    // Writes the last value, so that the target keeps what the run gave it last.
    void Stop() override;

private:
    void WritePending();

    bool targetTicksFirst_ = false;
    bool hasPending_ = false;
    double pending_ = 0.0;
};

void InstallParameterControl();

}  // namespace mivo
