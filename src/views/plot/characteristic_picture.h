// The picture of a logarithmic characteristic on a canvas: the decade grid, the value grid, the
// axes through w = 1 and the zero value, and the curve sampled once per pixel column.
#pragma once

#include "analysis/frequency_characteristics.h"
#include "model/canvas.h"

namespace mivo {

struct CharacteristicChart {
    Characteristic which = Characteristic::Amplitude;
    Rect area;
    ValueRange range;  // the visible values: dB, or radians for the phase
    double lgwLo = -3.0;
    double lgwHi = 3.0;
    bool bold = false;
};

// The grid step of a chart: NiceStep of the range, in degrees for the phase; on the amplitude chart a
// step from 5 to 30 dB is 20 dB.
double ChartGridStep(Characteristic which, ValueRange range);

// Draws the chart of W(s) = `zpf` with delay `delay` on a white background.
void DrawCharacteristicChart(Canvas& canvas, const CharacteristicChart& chart, const ZeroPoleForm& zpf, Real delay);

}  // namespace mivo
