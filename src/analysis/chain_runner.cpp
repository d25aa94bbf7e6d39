// One period of the nonlinear chain for the numerical describing function, and its static response.
#include "analysis/chain_runner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/describing_function.h"
#include "model/part.h"
#include "model/run_state.h"
#include "model/schema.h"

namespace mivo {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The evaluation list is bounded by the field; a damaged list with a cycle must not hang the loop.
constexpr long kMaxListed = 200L * 200L * 4L;

// The next pointer is read after the visit, so a visitor must not unlink or delete its block.
template <typename Visit>
void ForEachListed(Schema& schema, Visit visit) {
    long count = 0;
    for (Block* block = schema.head; block && count < kMaxListed; block = block->next, ++count) visit(*block);
}

}  // namespace

// The chain arrives nearest the output first; it is stored reversed so that ticking follows the
// signal.
ChainRunner::ChainRunner(Schema& schema, std::vector<Block*> chain, Block& input)
    : schema_(schema), upstreamFirst_(chain.rbegin(), chain.rend()), input_(input) {}

double ChainRunner::AngularStep(double stepDegrees) {
    // The floor is 2 pi / 100000 rad, or 0.0036 degrees: a request of 0.001 is widened to it,
    // while 1 degree passes unchanged.
    return std::max(stepDegrees * std::numbers::pi / 180.0, kTwoPi / static_cast<double>(kMaxTicksPerPeriod));
}

void ChainRunner::ResetAll() {
    ForEachListed(schema_, [](Block& block) {
        block.Reset();
        block.output = 0.0;
    });
}

void ChainRunner::ResetChain() {
    modelTime = 0.0;
    ResetAll();
}

// The input block is not ticked for this; its output is overwritten and the chain reads it. An
// empty chain returns x itself.
double ChainRunner::Respond(double x) {
    input_.output = x;
    for (Block* block : upstreamFirst_) block->Tick();
    return upstreamFirst_.empty() ? x : upstreamFirst_.back()->output;
}

void ChainRunner::StopChain() {
    ForEachListed(schema_, [](Block& block) { block.Stop(); });
}

std::optional<std::complex<double>> ChainRunner::DescribingFunction(double amplitude, double stepDegrees) {
    // The negated comparisons also turn away NaN.
    if (!(amplitude > 0.0) || !(stepDegrees > 0.0)) return std::nullopt;
    const double savedTime = modelTime;
    const double savedStep = timeStep;
    const double dTheta = AngularStep(stepDegrees);
    // The angle serves as model time, so the drive has an angular frequency of 1 and blocks that
    // use the step see dTheta.
    timeStep = dTheta;
    ResetChain();
    double a = 0.0;
    double b = 0.0;
    // The 1e-9 keeps rounding from losing the last tick: at 1 degree the quotient is about 360,
    // giving 361 ticks.
    const long ticks = static_cast<long>(std::floor(kTwoPi / dTheta + 1e-9)) + 1;  // theta <= 2 pi
    for (long i = 0; i < ticks; ++i) {
        const double theta = static_cast<double>(i) * dTheta;
        modelTime = theta;
        const double y = Respond(amplitude * std::sin(theta));
        a += y * std::sin(theta) * dTheta;
        b += y * std::cos(theta) * dTheta;
    }
    StopChain();
    modelTime = savedTime;
    timeStep = savedStep;
    // Dividing by pi A turns the sums into a gain: a chain that doubles its input, driven with A =
    // 3, gives a = 6 pi, so q = 2 and q' = 0.
    const double q = a / (std::numbers::pi * amplitude);
    const double qPrime = b / (std::numbers::pi * amplitude);
    if (!std::isfinite(q) || !std::isfinite(qPrime) || q * q + qPrime * qPrime < 1e-5) return std::nullopt;
    return InverseOfHarmonicGain(q, qPrime);
}

}  // namespace mivo
