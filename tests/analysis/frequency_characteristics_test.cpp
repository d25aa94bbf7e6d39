// The amplitude and phase characteristics against GNU Octave's bode() at the 200 export frequencies,
// their autoscaled ranges, and the samples that cannot be computed.
#include "analysis/frequency_characteristics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "analysis/zero_pole_form.h"
#include "fixture_reader.h"
#include "model/number_text.h"

namespace mivo {
namespace {

using testing::Numbers;
using testing::ReadFixture;

// Checks the decibel and phase curves of a zero-pole form as exported text, as chart ranges and as
// an incremental sweep. FormOf builds the form from coefficients, ReadExport turns the exported
// text back into numbers, and the tests compare these with reference samples, closed forms or the
// value computed for one frequency alone. Frequencies are passed as lg w. Exported phases are in
// degrees while the phase ranges are in radians, so the range tests convert with kDegrees.
constexpr double kDegrees = 180.0 / std::numbers::pi;

// Coefficients stand in ascending powers, so {0, 1} is s. A fraction that gives no form fails the
// test, and a default form is returned so that the caller never dereferences an empty optional.
ZeroPoleForm FormOf(std::vector<Real> numerator, std::vector<Real> denominator) {
    auto zpf = ToZeroPoleForm({Polynomial{std::move(numerator)}, Polynomial{std::move(denominator)}});
    EXPECT_TRUE(zpf.has_value());
    return zpf.value_or(ZeroPoleForm{});
}

struct ExportLine {
    double lgw;
    double value;
};

std::vector<ExportLine> ReadExport(const std::string& text) {
    std::vector<ExportLine> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Two fields of 23 characters and a blank; a value that is not finite is written "NAN".
        EXPECT_TRUE(line.size() == 47u || line.substr(23) == " NAN") << line;
        // The second field starts at 24, past the blank. A field that cannot be read becomes NaN,
        // which fails every EXPECT_NEAR, where a 0 might pass unnoticed.
        const auto lgw = ReadNumber(line.substr(0, 23));
        const auto value = ReadNumber(line.substr(24));
        lines.push_back({lgw.value_or(NAN), value.value_or(NAN)});
    }
    return lines;
}

// Folds the difference into [-180, 180], so phases a whole turn apart count as equal: 190 against
// -170 gives remainder(360, 360) = 0.
double PhaseDifference(double a, double b) { return std::remainder(a - b, 360.0); }

TEST(FrequencyCharacteristicsTest, ExportsMatchOctaveBode) {
    const auto lines = ReadFixture("fixtures/frequency_characteristics.txt");
    std::size_t i = 0;
    int cases = 0;
    // The index is moved by the body: past one line that starts no case, or past a whole case,
    // ending on the first line that is not one of its samples.
    while (i < lines.size()) {
        if (lines[i].keyword != "case") {
            ++i;
            continue;
        }
        const std::string name = lines[i].words.at(0);
        SCOPED_TRACE(name);
        const double delay = std::stod(lines[i].words.at(1));
        const ZeroPoleForm zpf = FormOf(Numbers(lines[i + 1].words), Numbers(lines[i + 2].words));
        std::vector<std::vector<Real>> samples;
        // The 3 lines passed over are the case line, the numerator and the denominator. Each
        // sample holds lg w, decibels and degrees, in that order.
        for (i += 3; i < lines.size() && lines[i].keyword == "sample"; ++i) samples.push_back(Numbers(lines[i].words));
        // The loop below indexes both exports by the sample number, so a wrong length has to stop
        // the test before anything is read past an end.
        ASSERT_EQ(samples.size(), 200u);
        const auto amplitude = ReadExport(CharacteristicExport(zpf, delay, -3.0, 3.0, Characteristic::Amplitude));
        const auto phase = ReadExport(CharacteristicExport(zpf, delay, -3.0, 3.0, Characteristic::Phase));
        ASSERT_EQ(amplitude.size(), 200u);
        ASSERT_EQ(phase.size(), 200u);
        for (std::size_t k = 0; k < samples.size(); ++k) {
            EXPECT_NEAR(amplitude[k].lgw, static_cast<double>(samples[k][0]), 1e-12);
            EXPECT_NEAR(amplitude[k].value, static_cast<double>(samples[k][1]), 1e-9) << "lg w " << amplitude[k].lgw;
            EXPECT_NEAR(PhaseDifference(phase[k].value, static_cast<double>(samples[k][2])), 0.0, 1e-8)
                << "lg w " << phase[k].lgw;
        }
        ++cases;
    }
    // Without this count a fixture that had lost its cases would pass with nothing compared.
    EXPECT_EQ(cases, 6);
}

TEST(FrequencyCharacteristicsTest, IntegratorFallsTwentyDecibelsPerDecadeAtMinusNinetyDegrees) {
    const ZeroPoleForm zpf = FormOf({1}, {0, 1});
    const auto amplitude = ReadExport(CharacteristicExport(zpf, 0.0L, -3.0, 3.0, Characteristic::Amplitude));
    const auto phase = ReadExport(CharacteristicExport(zpf, 0.0L, -3.0, 3.0, Characteristic::Phase));
    ASSERT_EQ(amplitude.size(), 200u);
    for (std::size_t k = 0; k < amplitude.size(); ++k) {
        // The modulus of 1/(jw) is 1/w, so the amplitude is -20 lg w: 60 dB at lg w = -3. The
        // phase of 1/j is -90 degrees whatever w is.
        EXPECT_NEAR(amplitude[k].value, -20.0 * amplitude[k].lgw, 1e-9);
        EXPECT_NEAR(phase[k].value, -90.0, 1e-9);
    }
}

struct RangeCase {
    const char* what;
    std::vector<Real> numerator, denominator;
    double amplitudeBottom, amplitudeTop;  // dB
    double phaseBottom, phaseTop;          // degrees
};

TEST(FrequencyCharacteristicsTest, AutoscaledRangesHoldZeroDecibelsAndMinus180Degrees) {
    // A curve lying flat on -180 degrees would leave a range of no height, so 0.01 radians are
    // added on each side. That is about 0.573 degrees, giving -180.573 to -179.427.
    const double widened = 0.01 * kDegrees;
    // Constant 5 lies at 13.98 dB and 0 degrees, so the range reaches down to 0 dB and to -180
    // degrees. Constant 0.5 lies at -6.02 dB, so there 0 dB becomes the top instead.
    const RangeCase cases[] = {
        // The last sample lies below lg w = 3: 2.99 gives -59.8 dB.
        {"integrator", {1}, {0, 1}, -59.8, 60.0, -180.0, -90.0},
        {"constant 5", {5}, {1}, 0.0, 20.0 * std::log10(5.0), -180.0, 0.0},
        {"constant 0.5", {0.5}, {1}, 20.0 * std::log10(0.5), 0.0, -180.0, 0.0},
        {"double integrator", {1}, {0, 0, 1}, -119.6, 120.0, -180.0 - widened, -180.0 + widened},
        // |K| with a lag of 180 degrees.
        {"negative constant", {-2}, {1}, 0.0, 20.0 * std::log10(2.0), -180.0 - widened, -180.0 + widened},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = ComputeCharacteristicRanges(FormOf(c.numerator, c.denominator), 0.0L, -3.0, 3.0, {});
        EXPECT_NEAR(r.amplitude.bottom, c.amplitudeBottom, 1e-9);
        EXPECT_NEAR(r.amplitude.top, c.amplitudeTop, 1e-9);
        EXPECT_NEAR(r.phase.bottom * kDegrees, c.phaseBottom, 1e-9);
        EXPECT_NEAR(r.phase.top * kDegrees, c.phaseTop, 1e-9);
    }
}

TEST(FrequencyCharacteristicsTest, FixedRangesComeFromTheSettings) {
    CharacteristicSettings settings;
    settings.amplitudeAutoscale = false;
    settings.phaseAutoscale = false;
    settings.phaseMinDegrees = -270.0;
    settings.phaseMaxDegrees = 90.0;
    // The amplitude limits are the defaults of the settings. Autoscaling this integrator would end
    // at -59.8 dB, so a bottom of exactly -60 shows that the curve was not consulted. The phase
    // limits go in as degrees and come out as radians: -270 becomes -1.5 pi.
    const auto r = ComputeCharacteristicRanges(FormOf({1}, {0, 1}), 0.0L, -3.0, 3.0, settings);
    EXPECT_DOUBLE_EQ(r.amplitude.bottom, -60.0);
    EXPECT_DOUBLE_EQ(r.amplitude.top, 60.0);
    EXPECT_NEAR(r.phase.bottom, -1.5 * std::numbers::pi, 1e-12);
    EXPECT_NEAR(r.phase.top, 0.5 * std::numbers::pi, 1e-12);
}

// A zero gain has no decibels and a pole on the imaginary axis no value at its frequency: the samples
// are skipped, the ranges stay finite, and the export keeps its 200 lines.
// The sweep multiplies w and the squared factors up instead of taking each factor's power and logarithm;
// it must give the values of the one-frequency path, sample for sample, across a long sweep.
TEST(FrequencyCharacteristicsTest, SweepGivesTheValuesOfEachFrequencyAlone) {
    // The factors 1 + 0.05k s put real poles at -1/(0.05k), from -20 for k = 1 to -1 for k = 20.
    Polynomial chain{{1.0L}};
    for (int k = 1; k <= 20; ++k) chain = MultiplyPolynomials(chain, Polynomial{{1.0L, 0.05L * k}});  // twenty lags
    // Each factor has a negative discriminant and so a complex pair of roots: for k = 1 it is 0.01
    // - 4 * 0.55 = -2.19.
    Polynomial pairs{{1.0L}};
    for (int k = 1; k <= 20; ++k) pairs = MultiplyPolynomials(pairs, Polynomial{{1.0L, 0.1L, 0.5L + 0.05L * k}});
    const struct {
        const char* name;
        ZeroPoleForm zpf;
        Real delay;
    } cases[] = {
        {"twenty lags", FormOf({5}, chain.coefficients), 0.0L},
        {"integrators and a lead", FormOf({2, 3}, {0, 0, 1, 0.1}), 0.0L},
        {"negative gain, complex zeros, delay", FormOf({-4, 0.4, 1}, {1, 1.7, 2.2, 1.6, 0.6, 0.5}), 0.25L},
        {"zero at the origin", FormOf({0, 1}, {1, 0.2, 1}), 0.0L},
        // Roots on and right of the imaginary axis turn jw by more than a quarter.
        // (1 - s) / ((s^2 + 0.5 s - 1)(s^2 + 2))
        {"unstable pole, right zero, undamped pair", FormOf({1, -1}, {-2, 1, 1, 0.5, 1}), 0.0L},
        {"twenty oscillatory links", FormOf({3}, pairs.coefficients), 0.0L},
    };
    constexpr int kPoints = 10000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 16 decades in 10000 steps are 0.0016 each, so the samples run from lg w = -8 to 7.9984.
        const double step = 16.0 / kPoints;
        CharacteristicSweep sweep(c.zpf, c.delay, -8.0, step);
        for (int i = 0; i < kPoints; ++i) {
            const double lgw = -8.0 + step * i;
            const auto expected = CharacteristicAt(c.zpf, c.delay, lgw);
            // The sweep keeps its own position, so Next is called once for each i, before the
            // continue below; skipping a call would shift all later samples against lgw.
            const auto swept = sweep.Next();
            ASSERT_EQ(swept.has_value(), expected.has_value()) << "lg w " << lgw;
            if (!expected) continue;
            // Compared exactly: a sweep that reached lg w by adding the step again and again would
            // gather rounding errors and drift from this value.
            EXPECT_EQ(swept->lgw, lgw);
            // Relative, but an amplitude crossing 0 dB is held to 1e-12 dB.
            EXPECT_NEAR(swept->amplitude, expected->amplitude, 1e-12 * std::max(1.0, std::fabs(expected->amplitude)))
                << "lg w " << lgw;
            // The phase is not folded here, so a sweep that is off by a whole turn fails.
            EXPECT_NEAR(swept->phase, expected->phase, 1e-12 * std::max(1.0, std::fabs(expected->phase)))
                << "lg w " << lgw;
        }
    }
}

TEST(FrequencyCharacteristicsTest, ExportHasTheLinesAskedFor) {
    const ZeroPoleForm lag = FormOf({1}, {1, 1});
    const auto lines = ReadExport(CharacteristicExport(lag, 0.0L, -2.0, 2.0, Characteristic::Amplitude, 8));
    ASSERT_EQ(lines.size(), 8u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Eight lines over 4 decades lie 4/8 = 0.5 apart with the upper end left out, so the last
        // one is at lg w = 1.5, not 2.
        EXPECT_DOUBLE_EQ(lines[i].lgw, -2.0 + 0.5 * static_cast<double>(i));
        // The modulus of 1/(1 + jw) squared is 1/(1 + w^2), and w^2 is 100^(lg w), hence the
        // factor of 10 in place of 20.
        EXPECT_NEAR(lines[i].value, -10.0 * std::log10(1.0 + std::pow(100.0, lines[i].lgw)), 1e-9);
    }
}

TEST(FrequencyCharacteristicsTest, SamplesWithoutValueAreSkipped) {
    const ZeroPoleForm zeroGain = FormOf({0}, {1, 1});
    // No sample has an amplitude, so the range holds 0 dB alone, widened by 0.01 on each side.
    const auto r = ComputeCharacteristicRanges(zeroGain, 0.0L, -3.0, 3.0, {});
    EXPECT_DOUBLE_EQ(r.amplitude.bottom, -0.01);
    EXPECT_DOUBLE_EQ(r.amplitude.top, 0.01);
    EXPECT_TRUE(SampleCharacteristics(zeroGain, 0.0L, -3.0, 3.0, 300).empty());
    const auto exported = ReadExport(CharacteristicExport(zeroGain, 0.0L, -3.0, 3.0, Characteristic::Amplitude));
    ASSERT_EQ(exported.size(), 200u);
    EXPECT_TRUE(std::isnan(exported[0].value));

    // 1/(s^2 + 1): lg w = 0 is the first sample of [0, 1] and falls on the pole j.
    const ZeroPoleForm undamped = FormOf({1}, {1, 0, 1});
    EXPECT_FALSE(CharacteristicAt(undamped, 0.0L, 0.0).has_value());
    const auto ranges = ComputeCharacteristicRanges(undamped, 0.0L, 0.0, 1.0, {});
    EXPECT_TRUE(std::isfinite(ranges.amplitude.top));
    EXPECT_TRUE(std::isfinite(ranges.phase.bottom));
    // Only the first of the 100 samples meets the pole; the others lie at w > 1, which leaves 99.
    EXPECT_EQ(SampleCharacteristics(undamped, 0.0L, 0.0, 1.0, 100).size(), 99u);
}

TEST(FrequencyCharacteristicsTest, ReadOutOfAChart) {
    // Row 50 of 200 is a quarter of the way down from the top: 40 - 80 * 50/200 = 20 dB. Column
    // 100 of 200 is the middle of -3 to 3, so lg w = 0 and w = 1.
    const auto lafc = ReadChart(Characteristic::Amplitude, {-40.0, 40.0}, 50, 200, -3.0, 3.0, 100, 200);
    EXPECT_EQ(lafc.name, "ЛАЧХ[ДБ]");
    EXPECT_EQ(lafc.value, "20");
    EXPECT_EQ(lafc.lgw, "0");
    EXPECT_EQ(lafc.omega, "1");
    // Row 100 of 100 is the bottom edge, -pi, which is shown in degrees. Column 0 is the left end,
    // lg w = 1, so w = 10.
    const auto pfc = ReadChart(Characteristic::Phase, {-std::numbers::pi, 0.0}, 100, 100, 1.0, 2.0, 0, 10);
    EXPECT_EQ(pfc.name, "ФЧХ[°]");
    EXPECT_EQ(pfc.value, "-180");
    EXPECT_EQ(pfc.omega, "10");
}

}  // namespace
}  // namespace mivo
