// The logarithmic amplitude and phase characteristics of a contour over lg w: ranges, sampling, export.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/zero_pole_form.h"

namespace mivo {

// The settings of section "LAFC/PFC".
struct CharacteristicSettings {
    double amplitudeMin = -60.0;  // dB, when L is not autoscaled
    double amplitudeMax = 60.0;
    double phaseMinDegrees = -60.0;  // when the phase is not autoscaled
    double phaseMaxDegrees = 60.0;
    double lgwMin = -3.0;
    double lgwMax = 3.0;
    bool amplitudeAutoscale = true;
    bool phaseAutoscale = true;
};

struct ValueRange {
    double bottom = 0.0;
    double top = 0.0;
};

struct CharacteristicRanges {
    ValueRange amplitude;  // dB
    ValueRange phase;      // radians
};

// The ranges of both charts over the lg w window [lgwLo, lgwHi]: an autoscaled amplitude range starts
// at [0, 0] and a phase range at [-pi, -pi], and both widen over samples every 0.01 of lg w; a range
// narrower than 0.01 is widened by 0.01 on both sides. Samples that are not finite (a pole on the
// imaginary axis, a zero gain) are skipped.
CharacteristicRanges ComputeCharacteristicRanges(const ZeroPoleForm& zpf, Real delay, double lgwLo, double lgwHi,
                                                 const CharacteristicSettings& settings);

struct CharacteristicSample {
    double lgw;
    double amplitude;  // dB
    double phase;      // radians
};

// L(w) and phi(w) at 10^lgw; empty when not finite.
std::optional<CharacteristicSample> CharacteristicAt(const ZeroPoleForm& zpf, Real delay, double lgw);

// L(w) and phi(w) along lg w = lgwLo + i lgwStep, i = 0, 1, ...: the same values as CharacteristicAt to
// about 1e-15, but w runs by the ratio of one step, the amplitudes are multiplied up for one logarithm
// per frequency, and the factors right of the imaginary axis are multiplied up as complex numbers for one
// arc tangent of the zeros' and one of the poles' per frequency; only the others take theirs one by one.
class CharacteristicSweep {
public:
    CharacteristicSweep(const ZeroPoleForm& zpf, Real delay, double lgwLo, double lgwStep);

    // The next sample; empty when it is not finite.
    std::optional<CharacteristicSample> Next();

    // The factor jw - root of one root, as its parts.
    struct Factor {
        Real re;  // -Re root
        Real im;  // Im root
    };

private:
    // Right of the imaginary axis: multiplied up as complex numbers, for the phase and the amplitude.
    std::vector<Factor> turningZeros_;
    std::vector<Factor> turningPoles_;
    // The rest, but for the roots at the origin: their angles are summed one by one.
    std::vector<Factor> otherZeros_;
    std::vector<Factor> otherPoles_;
    int originZeros_ = 0;
    int originPoles_ = 0;
    Real gainDecibels_;
    Real phaseStart_;  // the offset, with pi off for a negative gain and the quarters of the origin roots
    Real delay_;
    Real ratio_;
    double lgwLo_;
    double lgwStep_;
    Real omega_ = 0.0L;
    long index_ = 0;
};

// One sample per pixel column of a chart `columns` wide, lg w stepped by the window / columns; the
// samples that are not finite are left out, so the scales never see them.
std::vector<CharacteristicSample> SampleCharacteristics(const ZeroPoleForm& zpf, Real delay, double lgwLo, double lgwHi,
                                                        int columns);

inline constexpr int kCharacteristicExportLines = 200;

enum class Characteristic { Amplitude, Phase };

// The text file of one characteristic: `lines` lines "lg w_i L_i" (dB) or "lg w_i phi_i" (degrees),
// lg w_i = lo + i (hi - lo) / lines, both in the 23-character export form. A sample that is not finite
// keeps its line and is written "NAN".
std::string CharacteristicExport(const ZeroPoleForm& zpf, Real delay, double lgwLo, double lgwHi, Characteristic which,
                                 int lines = kCharacteristicExportLines);

// The status-bar read-out of a chart: the value at a pixel row of a chart `height` pixels high showing
// `range`, and lg w and w at a pixel column of a chart `width` wide showing [lgwLo, lgwHi].
struct ChartReadOut {
    std::string name;   // "ЛАЧХ[ДБ]" or "ФЧХ[°]"
    std::string value;  // dB or degrees
    std::string lgw;
    std::string omega;
};
ChartReadOut ReadChart(Characteristic which, ValueRange range, int row, int height, double lgwLo, double lgwHi,
                       int column, int width);

}  // namespace mivo
