// The multiplier: tick and look.
#include "blocks/multiplier.h"

#include "blocks/block_look.h"
#include "model/part_registry.h"

#include <memory>

namespace mivo {

constexpr TypeCode kMultiplierCode = 34;

void Multiplier::Draw(const Rect& cell, Canvas& canvas) const {
    const Rect body = BodyRect(cell);
    canvas.SetPen(kBlack, 1);
    canvas.SetBrush(kWhite);
    canvas.Rectangle(body);
    // Corner to corner of the square's last pixels (the rectangle is half-open).
    canvas.Line({body.left, body.top}, {body.right - 1, body.bottom - 1});
    canvas.Line({body.right - 1, body.top}, {body.left, body.bottom - 1});
}

void Multiplier::Tick() {
    output = 1.0;
    stepped = 1;
    int side = -1;
    bool any = false;
    while (NextInput(side)) {
        const Block& input = *inputs[static_cast<std::size_t>(side)];
        output *= input.output;
        if (!input.stepped) stepped = 0;
        any = true;
    }
    if (!any) output = 0.0;
}

void InstallMultiplier() {
    InstallPartFactory(kMultiplierCode, []() -> std::unique_ptr<Part> {
        return std::make_unique<Multiplier>();
    });
}

}  // namespace mivo
