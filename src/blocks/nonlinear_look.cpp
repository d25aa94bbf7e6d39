// The silver body, the axes and the navy characteristic of the nonlinear blocks.
#include "blocks/nonlinear_look.h"

#include "blocks/block_look.h"

namespace mivo {

void DrawNonlinearBody(const Rect& cell, Canvas& canvas) {
    canvas.SetPen(kBlack, 1);
    canvas.SetBrush(BodyFill(kBlockSilver));
    const Rect body = BodyRect(cell);
    canvas.Rectangle(body);
    const Point centre = cell.Centre();
    canvas.SetPen(kGrey, 1);
    canvas.Line({body.left + 2, centre.y}, {body.right - 2, centre.y});
    canvas.Line({centre.x, body.top + 2}, {centre.x, body.bottom - 2});
}

void DrawCharacteristic(Canvas& canvas, std::span<const Point> points) {
    canvas.SetPen(kNavy, 1);
    canvas.Polyline(points);
}

}  // namespace mivo
