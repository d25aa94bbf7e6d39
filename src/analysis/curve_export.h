// The text export of a hodograph or describing-function curve.
#pragma once

#include <span>
#include <string>

#include "analysis/hodograph.h"

namespace mivo {

// One line per point: its w or A, Im and Re, blank-separated, in the 23-character export form.
std::string CurveExport(std::span<const CurvePoint> points);

}  // namespace mivo
