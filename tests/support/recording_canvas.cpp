// The recording canvas: each call becomes one line such as "line 20,20 20,-2".
#include "support/recording_canvas.h"

#include <algorithm>
#include <cstdio>

namespace mivo::testing {
namespace {

std::string Pt(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
// Pads to six digits, so 0xFF becomes "0000FF".
std::string Hex(Colour c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(c));
    return buf;
}
std::string Box(const Rect& r) { return Pt({r.left, r.top}) + " " + Pt({r.right, r.bottom}); }
// Each point brings its own leading space, so callers add no separator and an empty span leaves
// the bare command word.
std::string Points(std::span<const Point> points) {
    std::string s;
    for (const Point& p : points) s += " " + Pt(p);
    return s;
}

}  // namespace

void RecordingCanvas::SetPen(Colour c, int width) { calls.push_back("pen " + Hex(c) + " " + std::to_string(width)); }
void RecordingCanvas::SetBrush(Colour c) { calls.push_back("brush " + Hex(c)); }
void RecordingCanvas::NoBrush() { calls.push_back("nobrush"); }
// Normal weight leaves no mark: "font 12" against "font 12 bold".
void RecordingCanvas::SetFont(int size, bool bold) {
    calls.push_back("font " + std::to_string(size) + (bold ? " bold" : ""));
}
void RecordingCanvas::Line(Point a, Point b) { calls.push_back("line " + Pt(a) + " " + Pt(b)); }
void RecordingCanvas::Polyline(std::span<const Point> p) { calls.push_back("polyline" + Points(p)); }
void RecordingCanvas::Polygon(std::span<const Point> p) { calls.push_back("polygon" + Points(p)); }
void RecordingCanvas::Rectangle(const Rect& r) { calls.push_back("rect " + Box(r)); }
void RecordingCanvas::Ellipse(const Rect& r) { calls.push_back("ellipse " + Box(r)); }
void RecordingCanvas::Text(Point o, std::string_view text) {
    calls.push_back("text " + Pt(o) + " " + std::string(text));
}
// Six units for each byte, whatever the font, so layouts that depend on it are the same on every
// machine. "abc" gives 18; a Cyrillic letter in UTF-8 is two bytes and gives 12. The query itself
// is not recorded.
int RecordingCanvas::TextWidth(std::string_view text) { return static_cast<int>(text.size()) * 6; }

// The match is on plain text from the start of the call: "poly" counts polylines and polygons,
// "line" leaves polylines out, and an empty prefix counts everything.
int RecordingCanvas::Count(std::string_view prefix) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
        return std::string_view(c).substr(0, prefix.size()) == prefix;
    }));
}

}  // namespace mivo::testing
