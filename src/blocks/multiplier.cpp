// The multiplier: tick and look.
#include "blocks/multiplier.h"

#include "blocks/block_look.h"
#include "model/part_registry.h"

#include <memory>

namespace mivo {

void Multiplier::Draw(const Rect& cell, Canvas& canvas) const {
    const Rect body = BodyRect(cell);
    canvas.SetPen(kBlack, 1);
    canvas.SetBrush(kWhite);
    canvas.Rectangle(body);
    // Corner to corner of the square's last pixels (the rectangle is half-open).
    canvas.Line({body.left, body.top}, {body.right - 1, body.bottom - 1});
    canvas.Line({body.right - 1, body.top}, {body.left, body.bottom - 1});
}

void Multiplier::Tick() { StepMultiplier<kSideCount>(*this, inputs.data()); }

void InstallMultiplier() {
    InstallPartFactory(kMultiplierCode, []() -> std::unique_ptr<Part> { return std::make_unique<Multiplier>(); });
}

}  // namespace mivo
