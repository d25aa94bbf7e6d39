// Running the nonlinear part of a contour by itself: its input forced, its blocks ticked in order.
#pragma once

#include <complex>
#include <optional>
#include <vector>

namespace mivo {

class Block;
class Schema;

// More ticks than this over one period are thinned: the angular step is widened to 2 pi / this.
inline constexpr long kMaxTicksPerPeriod = 100000;

class ChainRunner {
public:
    // `chain` nearest the output first (as NonlinearChain gives it); `input` feeds its last block.
    ChainRunner(Schema& schema, std::vector<Block*> chain, Block& input);

    // -1/N(A) from one period of the chain driven by A sin(theta), theta stepped by `stepDegrees`:
    // the first-harmonic coefficients q = a/(pi A), q' = b/(pi A) of the output; empty when
    // q^2 + q'^2 < 1e-5 or the run is not finite. Every block of the schema is reset first and stopped
    // after; the model time and step are restored.
    std::optional<std::complex<double>> DescribingFunction(double amplitude, double stepDegrees);

    // The static characteristic: after ResetChain, each Respond ticks the chain once with the input x.
    void ResetChain();
    double Respond(double x);
    void StopChain();

    // The angular step actually used for `stepDegrees` (radians).
    static double AngularStep(double stepDegrees);

private:
    void ResetAll();

    Schema& schema_;
    std::vector<Block*> upstreamFirst_;
    Block& input_;
};

}  // namespace mivo
