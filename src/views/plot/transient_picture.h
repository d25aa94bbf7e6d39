// The picture of a transient study on a canvas: the grid with its labels, the axes and the curves;
// and the legend that goes under a printed picture.
#pragma once

#include "model/canvas.h"
#include "views/plot/curve_trace.h"

#include <functional>
#include <string>
#include <vector>

namespace mivo {

inline constexpr Colour kGridColour = Rgb(192, 192, 192);
inline constexpr Colour kAxisColour = Rgb(0, 128, 0);
// The labels' font: small, as the plot's numbers are many.
inline constexpr int kLabelPixels = 9;

struct CurveDrawing {
    Colour colour = kBlack;
    bool stepped = false;
    CurveScale scale{0.0, 1.0};
    SampleTrack track;
};

struct TransientScene {
    PlotFrame frame;
    double viewMin = 0.0;
    double viewMax = 1.0;
    bool percent = false;  // each curve on its own scale: the value labels are percentages
    bool bold = false;
    std::vector<CurveDrawing> curves;
};

// Progress of the drawing: the percentage of all curves drawn; false stops it.
using DrawProgress = std::function<bool(int percent)>;

// Draws the whole scene on a white background; false when `progress` stopped it.
bool DrawTransientPicture(Canvas& canvas, const TransientScene& scene, const DrawProgress& progress = {});

// Only the grid lines, axes and their labels.
void DrawTransientGrid(Canvas& canvas, const TransientScene& scene);

struct LegendEntry {
    Colour colour = kBlack;
    char letter = 'A';
    double scaleMin = 0.0;
    double scaleMax = 1.0;
};

// The legend's font and its line height (the text height and a quarter).
inline constexpr int kLegendPixels = 13;

// One line per entry: a swatch in the curve's colour, "Точка " and the letter, in per-curve mode also
// "   min:" and "   max:" with the point's scale. Lines that do not fit the height go on in a new column.
void DrawTransientLegend(Canvas& canvas, const Rect& area, const std::vector<LegendEntry>& entries, bool percent);

// The text of a legend line after its swatch.
std::string LegendText(const LegendEntry& entry, bool percent);

}  // namespace mivo
