// Sampling the characteristics of a zero-pole form with its delay, their ranges and their text export.
#include "analysis/frequency_characteristics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "analysis/frequency_response.h"
#include "analysis/real_functions.h"
#include "model/number_text.h"

namespace mivo {
namespace {

constexpr double kRadiansToDegrees = 180.0 / std::numbers::pi;

void Widen(ValueRange& range, double value) {
    range.bottom = std::min(range.bottom, value);
    range.top = std::max(range.top, value);
}

void WidenNarrow(ValueRange& range) {
    if (range.top - range.bottom < 0.01) {
        range.bottom -= 0.01;
        range.top += 0.01;
    }
}

// The lg w window has at most this many samples every 0.01 (lg w spans -8..8 on the range bar).
constexpr long kMaxRangeSamples = 1600 + 1;

}  // namespace

std::optional<CharacteristicSample> CharacteristicAt(const ZeroPoleForm& zpf, Real delay, double lgw) {
    const auto response = FrequencyResponse(zpf, true, PowerOfTen(lgw), delay);
    if (!response) return std::nullopt;
    const CharacteristicSample sample{lgw, static_cast<double>(response->amplitude),
                                      static_cast<double>(response->phase)};
    if (!std::isfinite(sample.amplitude) || !std::isfinite(sample.phase)) return std::nullopt;
    return sample;
}

namespace {

// w is computed afresh this often, so that the running product never drifts by more than a few units in
// the last place of a long double.
constexpr long kOmegaRefresh = 64;

constexpr Real kQuarter = std::numbers::pi_v<Real> / 2.0L;
constexpr Real kTurn = 2.0L * std::numbers::pi_v<Real>;

// How many factors may be multiplied up before the product is scaled back towards 1: even factors of
// 10^16 stay far inside the exponent range of a long double.
constexpr std::size_t kFactorsBetweenScaling = 64;

// A product of complex factors with the whole turns its angle has made round the origin, and a power of
// two kept apart. Each factor lies right of the imaginary axis, so it turns the product by less than a
// quarter either way: when the imaginary part changes sign left of the origin, the angle has passed
// +-pi, which atan2 folds back. Comparisons rather than sign bits: they are much cheaper on long doubles,
// and Angle() reads a -0 as +0 to match them.
struct TurningProduct {
    Real re = 1.0L;
    Real im = 0.0L;
    long turns = 0;
    long binaryScale = 0;  // the product is (re + j im) 2^binaryScale

    Real Angle() const { return std::atan2(im + 0.0L, re) + kTurn * static_cast<Real>(turns); }
    // |re + j im|^2, without the power of two.
    Real SquaredSize() const { return re * re + im * im; }
};

// 10 lg of 2^(2 s) per s.
const Real kDecibelsPerBinaryScale = 20.0L * std::log10(2.0L);

// The product of jw - root over the factors. The running product stays in locals: kept in the struct,
// every step would store and reload it.
TurningProduct MultiplyUp(const std::vector<CharacteristicSweep::Factor>& factors, Real w) {
    Real re = 1.0L;
    Real im = 0.0L;
    long turns = 0;
    long binaryScale = 0;
    for (std::size_t start = 0; start < factors.size(); start += kFactorsBetweenScaling) {
        const std::size_t end = std::min(factors.size(), start + kFactorsBetweenScaling);
        for (std::size_t k = start; k < end; ++k) {
            const Real fre = factors[k].re;
            const Real fim = w - factors[k].im;
            const Real nextRe = re * fre - im * fim;
            const Real nextIm = re * fim + im * fre;
            const bool wasBelow = im < 0.0L;
            const bool below = nextIm < 0.0L;
            if (below != wasBelow && nextRe < 0.0L) turns += below ? 1 : -1;
            re = nextRe;
            im = nextIm;
        }
        const int scale = std::ilogb(std::fabs(re) + std::fabs(im));
        re = std::scalbn(re, -scale);
        im = std::scalbn(im, -scale);
        binaryScale += scale;
    }
    return {re, im, turns, binaryScale};
}

}  // namespace

CharacteristicSweep::CharacteristicSweep(const ZeroPoleForm& zpf, Real delay, double lgwLo, double lgwStep)
    : gainDecibels_(Decibels(std::fabs(zpf.gain))),
      phaseStart_(zpf.gain < 0.0L ? zpf.phaseOffset - std::numbers::pi_v<Real> : zpf.phaseOffset),
      delay_(delay),
      ratio_(PowerOfTen(lgwStep)),
      lgwLo_(lgwLo),
      lgwStep_(lgwStep) {
    auto sort = [this](const std::vector<Root>& roots, Real sign, std::vector<Factor>& turning,
                       std::vector<Factor>& others, int& origins) {
        for (const Root& root : roots) {
            if (IsOriginRoot(root)) {
                ++origins;
                phaseStart_ += sign * kQuarter;
                continue;
            }
            const Factor factor{-root.real(), root.imag()};
            (factor.re > 0.0L ? turning : others).push_back(factor);
        }
    };
    sort(zpf.zeros, 1.0L, turningZeros_, otherZeros_, originZeros_);
    sort(zpf.poles, -1.0L, turningPoles_, otherPoles_, originPoles_);
}

std::optional<CharacteristicSample> CharacteristicSweep::Next() {
    const double lgw = lgwLo_ + lgwStep_ * static_cast<double>(index_);
    omega_ = index_ % kOmegaRefresh == 0 ? PowerOfTen(lgw) : omega_ * ratio_;
    ++index_;
    const Real w = omega_;
    Real numerator = 1.0L;
    Real denominator = 1.0L;
    Real phase = phaseStart_ - delay_ * w;
    for (int k = 0; k < originZeros_; ++k) numerator *= w * w;
    for (int k = 0; k < originPoles_; ++k) denominator *= w * w;
    for (const Factor& f : otherZeros_) {
        numerator *= f.re * f.re + (w - f.im) * (w - f.im);
        phase += std::atan2(w - f.im, f.re);
    }
    for (const Factor& f : otherPoles_) {
        denominator *= f.re * f.re + (w - f.im) * (w - f.im);
        phase -= std::atan2(w - f.im, f.re);
    }
    const TurningProduct zeros = MultiplyUp(turningZeros_, w);
    const TurningProduct poles = MultiplyUp(turningPoles_, w);
    if (!turningZeros_.empty()) phase += zeros.Angle();
    if (!turningPoles_.empty()) phase -= poles.Angle();
    // 20 lg of the amplitudes is 10 lg of their squares.
    const Real amplitude = gainDecibels_ +
                           Decibels(numerator * zeros.SquaredSize() / (denominator * poles.SquaredSize())) / 2.0L +
                           kDecibelsPerBinaryScale * static_cast<Real>(zeros.binaryScale - poles.binaryScale);
    if (!std::isfinite(amplitude) || !std::isfinite(phase)) return std::nullopt;
    const CharacteristicSample sample{lgw, static_cast<double>(amplitude), static_cast<double>(phase)};
    if (!std::isfinite(sample.amplitude) || !std::isfinite(sample.phase)) return std::nullopt;
    return sample;
}

CharacteristicRanges ComputeCharacteristicRanges(const ZeroPoleForm& zpf, Real delay, double lgwLo, double lgwHi,
                                                 const CharacteristicSettings& settings) {
    CharacteristicRanges ranges;
    ranges.amplitude =
        settings.amplitudeAutoscale ? ValueRange{0.0, 0.0} : ValueRange{settings.amplitudeMin, settings.amplitudeMax};
    ranges.phase = settings.phaseAutoscale ? ValueRange{-std::numbers::pi, -std::numbers::pi}
                                           : ValueRange{settings.phaseMinDegrees / kRadiansToDegrees,
                                                        settings.phaseMaxDegrees / kRadiansToDegrees};
    if (settings.amplitudeAutoscale || settings.phaseAutoscale) {
        // lg w = lo + 0.01 k while below hi, counted rather than accumulated.
        const long count =
            std::clamp(static_cast<long>(std::ceil((lgwHi - lgwLo) / 0.01 - 1e-9)), 0L, kMaxRangeSamples);
        for (long k = 0; k < count; ++k) {
            const auto sample = CharacteristicAt(zpf, delay, lgwLo + 0.01 * static_cast<double>(k));
            if (!sample) continue;
            if (settings.amplitudeAutoscale) Widen(ranges.amplitude, sample->amplitude);
            if (settings.phaseAutoscale) Widen(ranges.phase, sample->phase);
        }
    }
    WidenNarrow(ranges.amplitude);
    WidenNarrow(ranges.phase);
    return ranges;
}

std::vector<CharacteristicSample> SampleCharacteristics(const ZeroPoleForm& zpf, Real delay, double lgwLo, double lgwHi,
                                                        int columns) {
    std::vector<CharacteristicSample> samples;
    if (columns <= 0) return samples;
    samples.reserve(static_cast<std::size_t>(columns));
    CharacteristicSweep sweep(zpf, delay, lgwLo, (lgwHi - lgwLo) / columns);
    for (int i = 0; i < columns; ++i)
        if (const auto sample = sweep.Next()) samples.push_back(*sample);
    return samples;
}

std::string CharacteristicExport(const ZeroPoleForm& zpf, Real delay, double lgwLo, double lgwHi, Characteristic which,
                                 int lines) {
    std::string text;
    const double fraction = 1.0 / lines;  // 0.005 exactly for the 200 lines of the window's export
    CharacteristicSweep sweep(zpf, delay, lgwLo, (lgwHi - lgwLo) * fraction);
    for (int i = 0; i < lines; ++i) {
        const double lgw = lgwLo + i * (lgwHi - lgwLo) * fraction;
        const auto sample = sweep.Next();
        const double value = !sample                              ? std::numeric_limits<double>::quiet_NaN()
                             : which == Characteristic::Amplitude ? sample->amplitude
                                                                  : sample->phase * kRadiansToDegrees;
        text += FormatExport(lgw) + ' ' + FormatExport(value) + '\n';
    }
    return text;
}

ChartReadOut ReadChart(Characteristic which, ValueRange range, int row, int height, double lgwLo, double lgwHi,
                       int column, int width) {
    const double rowFraction = height > 0 ? static_cast<double>(row) / height : 0.0;
    const double columnFraction = width > 0 ? static_cast<double>(column) / width : 0.0;
    double value = range.top - (range.top - range.bottom) * rowFraction;
    if (which == Characteristic::Phase) value *= kRadiansToDegrees;
    const double lgw = lgwLo + (lgwHi - lgwLo) * columnFraction;
    return {which == Characteristic::Amplitude ? "ЛАЧХ[ДБ]" : "ФЧХ[°]", FormatNumber(value), FormatNumber(lgw),
            FormatNumber(std::pow(10.0, lgw))};
}

}  // namespace mivo
