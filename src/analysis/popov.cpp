// The sector slope of a nonlinearity and the search for the Popov line.
#include "analysis/popov.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/chain_runner.h"
#include "model/number_text.h"

namespace mivo {
namespace {

// The inputs of the static sampling: -1e4 towards -1e-4, 1e-4 up to 1e4 and back, -1e-4 to -1e4,
// each a factor 1.8 from the last.
std::vector<double> SectorInputs() {
    std::vector<double> inputs;
    for (double x = -10000.0; x <= -1e-4; x /= 1.8) inputs.push_back(x);
    for (double x = 1e-4; x <= 1e4; x *= 1.8) inputs.push_back(x);
    for (double x = inputs.back(); x >= 1e-4; x /= 1.8) inputs.push_back(x);
    for (double x = -1e-4; x >= -1e4; x *= 1.8) inputs.push_back(x);
    return inputs;
}

std::optional<double> SampledSlope(ChainRunner& runner) {
    double k = 0.0;
    bool inSector = true;
    runner.ResetChain();
    for (const double x : SectorInputs()) {
        const double y = runner.Respond(x);
        if (!std::isfinite(y) || y * x < 0.0) {
            inSector = false;
            break;
        }
        k = std::max(k, y / x);
    }
    runner.StopChain();
    if (!inSector || k < 1e-7) return std::nullopt;
    return k;
}

// A relay whose threshold is 0 switches at the origin: its slope there is that of the ideal relay.
constexpr double kRelaySlope = 1e10;

double RelaySlope(double level, double threshold) { return threshold > 0.0 ? level / threshold : kRelaySlope; }

}  // namespace

std::optional<double> SectorSlope(const EquivalentNonlinearity& part, ChainRunner* runner) {
    switch (part.type) {
    case kDeadZoneType:
    case kSaturation:
    case kDeadZoneSaturation: return 1.0;
    case kIdealRelay: return kRelaySlope;
    case kThreePositionRelay:
    case kThreePositionHysteresis: return RelaySlope(part.p[0], part.p[1]);
    case kQuantizerType: return 2.0;
    case kIrreducible:
        if (runner) return SampledSlope(*runner);
        return std::nullopt;
    default: return std::nullopt;
    }
}

PopovResult PopovCriterion(std::optional<double> sectorSlope, std::span<const CurvePoint> modifiedHodograph) {
    PopovResult result;
    if (!sectorSlope) {
        result.nonlinearityText = "НЕ вписывается в сектор [0,90°]";
        result.lineText = "-";
        result.conclusionText = "Критерий неуместен!";
        return result;
    }
    result.inSector = true;
    result.minusInverseK = -1.0 / *sectorSlope;
    result.nonlinearityText = "Вписывается в сектор [0,90°]";
    double highest = 0.0;
    double lowest = 0.0;
    for (const CurvePoint& p : modifiedHodograph) {
        const double angle = std::atan2(p.im, p.re - result.minusInverseK);
        highest = std::max(highest, angle);
        lowest = std::min(lowest, angle);
    }
    if (highest - lowest <= std::numbers::pi + 0.001) {
        result.lineFound = true;
        result.lineAngle = (highest + lowest) / 2.0 - std::numbers::pi / 2.0;
        result.lineText = "Найдена -1/K=" + FormatNumber(result.minusInverseK);
        result.conclusionText = "Замкнутая система устойчива.";
    } else {
        result.lineText = "Провести невозможно.";
        result.conclusionText = "Критерий не дает ответа об устойчивости.";
    }
    return result;
}

}  // namespace mivo
