// The Popov criterion: the sector of the nonlinearity and the line through -1/K that leaves the
// modified hodograph on one side.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "analysis/equivalent_nonlinearity.h"
#include "analysis/hodograph.h"

namespace mivo {

class ChainRunner;

// The slope K of the sector [0, K] that holds the static characteristic; empty when it lies in none.
// An irreducible part is sampled through `runner` (when there is one) at inputs from -1e4 to 1e4.
std::optional<double> SectorSlope(const EquivalentNonlinearity& part, ChainRunner* runner);

struct PopovResult {
    bool inSector = false;
    double minusInverseK = 0.0;  // -1/K, the point the line passes through
    bool lineFound = false;
    double lineAngle = 0.0;  // direction of the line, radians
    std::string nonlinearityText;
    std::string lineText;
    std::string conclusionText;
};

// Over the points of the modified hodograph (Popov mode), the extreme angles seen from (-1/K, 0),
// both starting at 0: the line exists when they span at most pi + 0.001.
PopovResult PopovCriterion(std::optional<double> sectorSlope, std::span<const CurvePoint> modifiedHodograph);

}  // namespace mivo
