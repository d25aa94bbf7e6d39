// The drawing of the hodograph plane.
#include "views/plot/hodograph_picture.h"

#include "model/number_text.h"
#include "views/plot/transient_picture.h"
#include "widgets/plot/nice_step.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace mivo {
namespace {

// Draws a scene of the complex plane in layers: background, grid, axes, the point -1, the curve,
// the hodograph and, on top, the Popov line and point. PlaneMap converts plane coordinates to
// pixels for every layer, and its ReAt and ImAt go the other way. DrawCurve serves both the curve
// and the hodograph, with the pen its caller has selected. Pen and brush persist on the canvas, so
// a filled shape is followed by NoBrush.
constexpr int kPixelClamp = 10000;
constexpr Colour kCurveColour = Rgb(255, 0, 0);
constexpr Colour kPopovLineColour = Rgb(0, 160, 0);
// Arrowheads at least this far apart along the curve, in pixels.
const double kArrowSpacing = std::sqrt(8000.0);

// NaN has to be caught first, because std::clamp passes it through and converting it to int is
// undefined. Infinities end up at plus or minus 10000.
int Clamp(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::nearbyint(std::clamp(v, -double(kPixelClamp), double(kPixelClamp))));
}

// Turns the direction of travel by half a circle and draws a stroke 0.6 rad to either side of it.
// For a segment going right and length 7, the strokes end 6 pixels back and 4 pixels above and
// below the tip.
void Arrowhead(Canvas& canvas, Point from, Point to, int length) {
    const double angle = std::atan2(double(to.y - from.y), double(to.x - from.x));
    for (double side : {0.6, -0.6}) {
        const double a = angle + std::numbers::pi + side;
        canvas.Line(to, {to.x + Clamp(length * std::cos(a)), to.y + Clamp(length * std::sin(a))});
    }
}

// A curve with an arrowhead after every stretch of kArrowSpacing pixels.
void DrawCurve(Canvas& canvas, const PlaneMap& map, std::span<const CurvePoint> points, int arrowLength) {
    std::vector<Point> line;
    line.reserve(points.size());
    // Converted to pixels first, so that the arrow spacing is measured on the screen and does not
    // depend on the zoom.
    for (const CurvePoint& p : points) line.push_back(map.PixelOf(p.re, p.im));
    if (line.size() > 1) canvas.Polyline(line);
    double travelled = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        // Adds up the path length, not the distance from the last arrowhead, so a tight loop still
        // gets arrowheads.
        travelled += std::hypot(double(line[i].x - line[i - 1].x), double(line[i].y - line[i - 1].y));
        if (travelled < kArrowSpacing || (line[i].x == line[i - 1].x && line[i].y == line[i - 1].y)) continue;
        Arrowhead(canvas, line[i - 1], line[i], arrowLength);
        // The excess is not carried over: a single segment of 200 pixels gets one arrowhead, at
        // its end.
        travelled = 0;
    }
}

}  // namespace

// The imaginary axis points up while pixels grow downwards, so y is measured from imMax. With re
// from -2 to 2 over 400 pixels, re = -1 lies 100 pixels from the left. A box without extent maps
// to the left or top edge.
Point PlaneMap::PixelOf(double re, double im) const {
    const double w = box.reMax - box.reMin, h = box.imMax - box.imMin;
    const double x = w > 0 ? area.left + (re - box.reMin) * area.Width() / w : area.left;
    const double y = h > 0 ? area.top + (box.imMax - im) * area.Height() / h : area.top;
    return {Clamp(x), Clamp(y)};
}

// Inverse of PixelOf apart from its rounding and clamping; x is a canvas pixel, so the area's left
// edge is subtracted. An area without width gives reMin.
double PlaneMap::ReAt(int x) const {
    return area.Width() > 0 ? box.reMin + (box.reMax - box.reMin) * (x - area.left) / area.Width() : box.reMin;
}

double PlaneMap::ImAt(int y) const {
    return area.Height() > 0 ? box.imMax - (box.imMax - box.imMin) * (y - area.top) / area.Height() : box.imMax;
}

void DrawHodographPicture(Canvas& canvas, const HodographScene& scene) {
    const Rect& area = scene.area;
    const PlaneMap map{area, scene.box};
    canvas.SetPen(kWhite, 1);
    canvas.SetBrush(kWhite);
    canvas.Rectangle(area);
    canvas.NoBrush();
    canvas.SetFont(kLabelPixels, false);

    // The grid, labelled along the axes' edges.
    const double reStep = NiceStep(scene.box.reMax - scene.box.reMin);
    const double imStep = NiceStep(scene.box.imMax - scene.box.imMin);
    canvas.SetPen(LineColour(kGridColour), 1);
    // The limit of 200 steps bounds the loop, and the step test rejects the 0 that NiceStep gives
    // for an unusable range.
    if (reStep > 0 && (scene.box.reMax - scene.box.reMin) / reStep < 200)
        for (double re = std::floor(scene.box.reMin / reStep) * reStep; re <= scene.box.reMax; re += reStep) {
            const int x = map.PixelOf(re, 0).x;
            canvas.Line({x, area.top}, {x, area.bottom});
            // The remainder that repeated adding leaves near zero is labelled as 0.
            canvas.Text({x + 2, area.bottom - kLabelPixels - 4}, FormatNumber(std::abs(re) < reStep * 1e-6 ? 0 : re));
        }
    if (imStep > 0 && (scene.box.imMax - scene.box.imMin) / imStep < 200)
        for (double im = std::floor(scene.box.imMin / imStep) * imStep; im <= scene.box.imMax; im += imStep) {
            const int y = map.PixelOf(0, im).y;
            canvas.Line({area.left, y}, {area.right, y});
            canvas.Text({area.left + 2, y - kLabelPixels - 2}, FormatNumber(std::abs(im) < imStep * 1e-6 ? 0 : im));
        }

    // The axes with their arrows, "+1" to the right and "+J" up.
    const Point origin = map.PixelOf(0, 0);
    canvas.SetPen(kBlack, 1);
    canvas.Line({area.left, origin.y}, {area.right - 1, origin.y});
    Arrowhead(canvas, {area.left, origin.y}, {area.right - 1, origin.y}, 7);
    canvas.Text({area.right - 20, origin.y + 3}, "+1");
    canvas.Line({origin.x, area.bottom - 1}, {origin.x, area.top});
    Arrowhead(canvas, {origin.x, area.bottom}, {origin.x, area.top}, 7);
    canvas.Text({origin.x + 6, area.top + 2}, "+J");

    // Re = -1 and the point -1.
    const Point minusOne = map.PixelOf(-1, 0);
    canvas.Line({minusOne.x, area.top}, {minusOne.x, area.bottom});
    canvas.SetBrush(kBlack);
    canvas.Ellipse({minusOne.x - 3, minusOne.y - 3, minusOne.x + 4, minusOne.y + 4});
    canvas.NoBrush();
    canvas.Text({minusOne.x - 16, minusOne.y + 3}, "-1");

    const int width = scene.bold ? 2 : 1;
    const int arrow = scene.bold ? 10 : 7;
    // Table points stand alone here, with neither connecting lines nor arrowheads.
    if (scene.curveAsSquares) {
        canvas.SetPen(LineColour(kCurveColour), 1);
        canvas.SetBrush(FillColour(kCurveColour));
        for (const CurvePoint& p : scene.curve) {
            const Point c = map.PixelOf(p.re, p.im);
            canvas.Rectangle({c.x - 1, c.y - 1, c.x + 2, c.y + 2});
        }
        canvas.NoBrush();
    } else {
        canvas.SetPen(LineColour(kCurveColour), width);
        DrawCurve(canvas, map, scene.curve, arrow);
    }
    if (scene.showHodograph) {
        canvas.SetPen(kBlack, width);
        DrawCurve(canvas, map, scene.hodograph, arrow);
    }

    if (scene.popovPoint) {
        const Point p = map.PixelOf(*scene.popovPoint, 0);
        if (scene.popovAngle) {
            // Half the diagonal of the visible box each way.
            const double half = std::hypot(scene.box.reMax - scene.box.reMin, scene.box.imMax - scene.box.imMin) / 2;
            // The angle is applied in plane units and both ends go through PixelOf, so the slope
            // is true to the axes even when their scales differ. In a box of 4 by 3, the line
            // reaches 2.5 units each way.
            const double dr = half * std::cos(*scene.popovAngle), di = half * std::sin(*scene.popovAngle);
            canvas.SetPen(LineColour(kPopovLineColour), width);
            canvas.Line(map.PixelOf(*scene.popovPoint - dr, -di), map.PixelOf(*scene.popovPoint + dr, di));
        }
        canvas.SetPen(LineColour(kCurveColour), 1);
        canvas.SetBrush(FillColour(kCurveColour));
        // Drawn after the line so that the dot stays on top of it.
        canvas.Ellipse({p.x - 5, p.y - 5, p.x + 6, p.y + 6});
        canvas.NoBrush();
    }
}

}  // namespace mivo
