// FindRoots at degrees 10, 100 and 500, and fraction arithmetic at growing degrees.
#include <benchmark/benchmark.h>

#include <random>

#include "analysis/rational_function.h"
#include "analysis/root_finder.h"
#include "model/random.h"

namespace mivo {
namespace {

Polynomial RandomPolynomial(int degree, unsigned seed) {
    std::mt19937 generator(seed);
    std::normal_distribution<double> normal;
    Polynomial p = NewPolynomial(degree);
    for (Real& c : p.coefficients) c = normal(generator);
    return p;
}

// Coefficients drawn from a normal distribution: roots near the unit circle. Around degree 200 the
// iteration starts to need many restarts; at 500 it uses up its restart limit and refuses the
// polynomial, so that case measures the bounded time of a refusal (error code 18).
void BM_FindRootsRandomCoefficients(benchmark::State& state) {
    const Polynomial p = RandomPolynomial(static_cast<int>(state.range(0)), 1);
    ResetRandom(0);
    bool solved = false;
    for (auto _ : state) {
        const auto roots = FindRoots(p);
        solved = roots.has_value();
        benchmark::DoNotOptimize(roots);
    }
    state.counters["solved"] = solved ? 1 : 0;
}
BENCHMARK(BM_FindRootsRandomCoefficients)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

// The sum of two random fractions of the given denominator degree, normalised.
void BM_AddFractions(benchmark::State& state) {
    const int degree = static_cast<int>(state.range(0));
    const RationalFunction x{RandomPolynomial(degree - 1, 2), RandomPolynomial(degree, 3)};
    const RationalFunction y{RandomPolynomial(degree - 1, 4), RandomPolynomial(degree, 5)};
    for (auto _ : state) benchmark::DoNotOptimize(AddFractions(x, y));
}
BENCHMARK(BM_AddFractions)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mivo
