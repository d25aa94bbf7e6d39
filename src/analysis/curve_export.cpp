// CurveExport: the points as text, third value first.
#include "analysis/curve_export.h"

#include "model/number_text.h"

namespace mivo {

std::string CurveExport(std::span<const CurvePoint> points) {
    std::string text;
    text.reserve(points.size() * 72);
    for (const CurvePoint& p : points)
        text += FormatExport(p.value) + ' ' + FormatExport(p.im) + ' ' + FormatExport(p.re) + '\n';
    return text;
}

}  // namespace mivo
