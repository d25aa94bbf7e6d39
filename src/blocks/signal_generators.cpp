// The sawtooth, meander, harmonic and uniform random generators: parameters, checks, ticks and looks.
#include "blocks/signal_generators.h"

#include "blocks/block_conventions.h"
#include "blocks/generator_look.h"
#include "blocks/param_names.h"
#include "blocks/step_bound.h"
#include "model/part_registry.h"
#include "model/run_state.h"

#include <memory>
#include <vector>

namespace mivo {
namespace {

// The harmonic generator of version 2.0 files, without a phase.
constexpr TypeCode kOldHarmonicCode = 31;

// Half periods and frequencies below this are refused at compilation.
constexpr double kSmallestPeriodParameter = 1e-6;

// `std::make_unique<T>` returns a pointer to T; this wrapper returns one to `Part`, so an
// instantiation can be registered directly as a factory.
template <typename T>
std::unique_ptr<Part> Make() {
    return std::make_unique<T>();
}

}  // namespace

// --- sawtooth ---

SawtoothGenerator::SawtoothGenerator() {
    paramCount = 3;
    // The fourth slot is unused, as `paramCount` says.
    params = {1.0, 0.5, 0.0, 0.0};
    // The triangle has no jumps, so its output is not marked as stepped.
    stepped = 0;
}

void SawtoothGenerator::Draw(const Rect& cell, Canvas& canvas) const {
    DrawGeneratorBody(cell, canvas);
    const Point c = cell.Centre();
    std::vector<Point> zigzag{{c.x - 14, c.y - 3}};
    // The x offsets run from -14 to 14 in steps of 4, which centres the zigzag in the cell.
    for (int i = -2; i <= 1; ++i) {
        zigzag.push_back({c.x + 8 * i + 2, c.y - 3});
        zigzag.push_back({c.x + 8 * i + 6, c.y + 3});
    }
    canvas.Polyline(zigzag);
}

std::string SawtoothGenerator::GetParamName(int index) const {
    return ParamName(index, {"Амплитуда выхода", "Полупериод", "Начальное время"});
}

void SawtoothGenerator::Check() {
    // The half period is a divisor in the step. Written as `>=`, the test also refuses a NaN.
    if (CheckParameter(params[1] >= kSmallestPeriodParameter)) CheckSourceRule(*this);
}

// With amplitude 1, half period 0.5 and start 0, time 0.6 gives k = 1 and d = 0.1, on the falling
// side, so the output is 1 - 0.4 = 0.6.
void SawtoothGenerator::Tick() { StepSawtooth(*this, modelTime); }

// Four steps a ramp, so the default half period of 0.5 suggests 0.125.
double SawtoothGenerator::MaxStep() const { return StepBound(0.25 * params[1]); }

// --- meander ---

MeanderGenerator::MeanderGenerator() {
    paramCount = 2;
    params = {1.0, 0.5, 0.0, 0.0};
}

void MeanderGenerator::Draw(const Rect& cell, Canvas& canvas) const {
    DrawGeneratorBody(cell, canvas);
    const Point c = cell.Centre();
    std::vector<Point> wave{{c.x - 16, c.y + 3}};
    // Each pass draws one period, low half first, as the output itself starts at minus the
    // amplitude.
    for (int i = -2; i <= 1; ++i) {
        wave.push_back({c.x + 8 * i, c.y + 3});
        wave.push_back({c.x + 8 * i + 4, c.y + 3});
        wave.push_back({c.x + 8 * i + 4, c.y - 3});
        wave.push_back({c.x + 8 * i + 8, c.y - 3});
    }
    canvas.Polyline(wave);
}

std::string MeanderGenerator::GetParamName(int index) const {
    return ParamName(index, {"Амплитуда выхода", "Полупериод"});
}

void MeanderGenerator::Check() {
    if (CheckParameter(params[1] >= kSmallestPeriodParameter)) CheckSourceRule(*this);
}

// With the defaults, time 0.3 lies in half period 0 and gives -1, time 0.6 in half period 1 and
// gives 1.
void MeanderGenerator::Tick() { StepMeander(*this, modelTime); }

double MeanderGenerator::MaxStep() const { return StepBound(0.25 * params[1]); }

// --- harmonic ---

HarmonicGenerator::HarmonicGenerator() {
    paramCount = 3;
    params = {1.0, 1.0, 0.0, 0.0};
    stepped = 0;
}

void HarmonicGenerator::Draw(const Rect& cell, Canvas& canvas) const { DrawLabelledGenerator(cell, canvas, "sin", 14); }

std::string HarmonicGenerator::GetParamName(int index) const {
    return ParamName(index, {"Амплитуда выхода", "Частота [Гц]", "Фаза [ ° ]"});
}

void HarmonicGenerator::Check() {
    // Here the limit applies to the frequency, which keeps the division in `MaxStep` away from
    // zero.
    if (CheckParameter(params[1] >= kSmallestPeriodParameter)) CheckSourceRule(*this);
}

void HarmonicGenerator::Tick() { StepHarmonic(*this, modelTime); }

// The default frequency of 1 Hz suggests about 0.056 s.
double HarmonicGenerator::MaxStep() const { return StepBound(1 / (18 * params[1])); }

// --- uniform random ---

UniformRandom::UniformRandom() {
    paramCount = 2;
    params = {0.0, 1.0, 0.0, 0.0};
}

void UniformRandom::Draw(const Rect& cell, Canvas& canvas) const { DrawLabelledGenerator(cell, canvas, "[a..b]", 10); }

std::string UniformRandom::GetParamName(int index) const {
    return ParamName(index, {"Начало отрезка a", "Конец отрезка b"});
}

void UniformRandom::Check() {
    // Strictly less: an empty interval with a = b is refused, and so is a NaN at either end.
    if (CheckParameter(params[0] < params[1])) CheckSourceRule(*this);
}

// Model time plays no part: each step takes a new draw, so a different step size places different
// values at the same time.
void UniformRandom::Tick() { StepUniformRandom(*this); }

namespace {

// The old record holds amplitude and frequency; the phase of today's generator is zero.
std::unique_ptr<Part> ConvertOldHarmonic(TypeCode, ByteReader& in) {
    // The declarators are evaluated left to right, so the amplitude is read first, as the record
    // stores it.
    const double amplitude = in.F64(), frequency = in.F64();
    // Goes through the registry, so the harmonic factory must be installed before an old record is
    // converted.
    std::unique_ptr<Part> part = CreatePart(kHarmonicCode);
    auto* block = dynamic_cast<HarmonicGenerator*>(part.get());
    // The cast gives null for a missing part or one of another type; either that or a failed read
    // drops the whole record.
    if (!in.ok() || !block) return nullptr;
    block->params[0] = amplitude;
    block->params[1] = frequency;
    block->params[2] = 0.0;
    return part;
}

}  // namespace

void InstallSignalGenerators() {
    InstallPartFactory(kSawtoothCode, Make<SawtoothGenerator>);
    InstallPartFactory(kMeanderCode, Make<MeanderGenerator>);
    InstallPartFactory(kUniformRandomCode, Make<UniformRandom>);
    InstallPartFactory(kHarmonicCode, Make<HarmonicGenerator>);
    InstallOldCodeConversion(kOldHarmonicCode, ConvertOldHarmonic);
}

}  // namespace mivo
