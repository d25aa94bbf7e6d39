// The hodograph and its verdicts: margins of 1/(s(s+1)(s+2)) against Octave's margin(), stability,
// oscillations with the describing-function curve, the Popov line, the bounds on the point count.
#include "analysis/hodograph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/analysis_context.h"
#include "analysis/closed_loop_report.h"
#include "analysis/curve_export.h"
#include "analysis/describing_curve.h"
#include "analysis/hodograph_scale.h"
#include "analysis/hodograph_study.h"
#include "analysis/oscillations.h"
#include "analysis/popov.h"
#include "contour_test_support.h"
#include "fixture_reader.h"

namespace mivo {
namespace {

constexpr double kPi = std::numbers::pi;

// Coefficients run from the constant term upwards, so {0, 2, 3, 1} means s^3 + 3s^2 + 2s. A failed
// conversion is recorded with EXPECT, because ASSERT needs a function returning void; the empty
// form then lets the calling test run on to its own checks.
ZeroPoleForm FormOf(std::vector<Real> numerator, std::vector<Real> denominator) {
    auto zpf = ToZeroPoleForm({Polynomial{std::move(numerator)}, Polynomial{std::move(denominator)}});
    EXPECT_TRUE(zpf.has_value());
    return zpf.value_or(ZeroPoleForm{});
}

// 1/(s(s+1)(s+2)) = 1/(s^3 + 3s^2 + 2s).
ZeroPoleForm ThirdOrder() { return FormOf({1}, {0, 2, 3, 1}); }

// Both margins are known in closed form too: the phase reaches -180 degrees at w = sqrt 2, where W
// = -1/6, so the gain margin is 20 lg 6 = 15.563 dB.
TEST(HodographTest, MarginsOfTheThirdOrderLoopMatchOctave) {
    std::vector<Real> octave;
    // When the fixture holds several "margin" lines, the last one wins, since each match
    // overwrites the vector.
    for (const auto& line : testing::ReadFixture("fixtures/frequency_characteristics.txt"))
        if (line.keyword == "margin") octave = testing::Numbers(line.words);
    // This must be fatal: elements 0 and 1 are read below, and a missing fixture line would leave
    // the vector empty.
    ASSERT_EQ(octave.size(), 4u);
    const Hodograph h = ComputeHodograph(ThirdOrder(), 0.0L, -3.0, 3.0, {});
    // The verdict and the margins come from different sources: IsClosedLoopStable works from the
    // form and the delay, while the curve is handed over separately for the crossings. An error in
    // one therefore does not hide behind the other.
    const ClosedLoopReport report = JudgeClosedLoop(IsClosedLoopStable(ThirdOrder(), 0.0L), h, {});
    EXPECT_TRUE(report.stable);
    // The crossings are refined on W(jw) itself, not read at the first point past them (15.64 dB).
    ASSERT_TRUE(report.gainMarginDecibels && report.phaseMarginDegrees);
    // Element 0 of the fixture line is the gain margin in decibels, element 1 the phase margin in
    // degrees. Swapping them in the fixture breaks this test.
    EXPECT_NEAR(*report.gainMarginDecibels, static_cast<double>(octave[0]), 1e-6);
    EXPECT_NEAR(*report.phaseMarginDegrees, static_cast<double>(octave[1]), 1e-6);
    const auto lines = ClosedLoopReportLines(report);
    // Without oscillations the report has three lines in a fixed order: verdict, phase margin,
    // gain margin. The checks below index into it, so a new line placed among them shifts the
    // expectations here and in the tests that follow.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Устойчива");
    // rfind(text, 0) can match only at position 0, so this is a prefix test; the digits after
    // 15.56 are left open.
    EXPECT_EQ(lines[2].rfind("Запас по амплитуде: 15.56", 0), 0u) << lines[2];
    // The suffix is five bytes long in UTF-8: one for the space and two for each of the two
    // Cyrillic letters. Counting characters instead would give three and cut a letter in half.
    EXPECT_EQ(lines[2].substr(lines[2].size() - 5), " дБ");
    EXPECT_EQ(lines[1].rfind("Запас по фазе: 53.41", 0), 0u) << lines[1];
}

// In numbers: 0.5/(s+1) has |W| <= 0.5 and never meets the unit circle. 10/(s(s+1)(s+2)) is -10/6
// = -1.67 at w = sqrt 2, and an unstable loop reports neither margin although its curve has both
// crossings. 5/(s+1) has |W| = 1 at w = sqrt 24 = 4.9 with a phase of -78.5 degrees, which leaves
// a phase margin of 101.5 degrees.
TEST(HodographTest, Verdicts) {
    struct Case {
        const char* what;
        ZeroPoleForm zpf;
        bool stable;
        bool phaseMargin;
        bool gainMargin;
    };
    const Case cases[] = {
        {"inside the unit circle: no phase margin", FormOf({0.5}, {1, 1}), true, false, false},
        {"ten times the third-order loop crosses left of -1", FormOf({10}, {0, 2, 3, 1}), false, false, false},
        {"a lag of first order never reaches -180 degrees", FormOf({5}, {1, 1}), true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ClosedLoopReport report =
            JudgeClosedLoop(IsClosedLoopStable(c.zpf, 0.0L), ComputeHodograph(c.zpf, 0.0L, -3.0, 3.0, {}), {});
        EXPECT_EQ(report.stable, c.stable);
        EXPECT_EQ(report.phaseMarginDegrees.has_value(), c.phaseMargin);
        EXPECT_EQ(report.gainMarginDecibels.has_value(), c.gainMargin);
        // A missing margin keeps its line and shows a dash, so the line after it stays at the same
        // index.
        if (!c.phaseMargin) {
            EXPECT_EQ(ClosedLoopReportLines(report)[1], "Запас по фазе: -");
        }
    }
}

// The unity-feedback loop's verdict against the roots of D + N and the delay where |W| = 1 meets
// -180 degrees: K e^(-sT)/(s+1) with K = 2 at T = 2 pi/(3 sqrt 3) = 1.209, 2 e^(-sT)/(s-1) at
// T = pi/(3 sqrt 3) = 0.605, e^(-sT)/s at T = pi/2.
TEST(HodographTest, ClosedLoopStability) {
    // Delayed rows come in pairs on either side of the limit: 1.0 and 1.5 around 1.209, 0.3 and
    // 1.0 around 0.605, 1 and 2 around pi/2. For 2/(s+1) the unit circle is met at w = sqrt 3 with
    // a phase of -60 degrees, so the delay may add 120 degrees: T = (2 pi/3)/sqrt 3. Roots on the
    // axis itself, as for 1/s^2, count as unstable. A gain below 1 stays stable however long the
    // delay is, and a loop unstable without delay stays so at 0.1.
    const struct {
        const char* what;
        ZeroPoleForm zpf;
        Real delay;
        bool stable;
    } cases[] = {
        {"-2/(s+1): s-1", FormOf({-2}, {1, 1}), 0.0L, false},
        {"a parallel connection with Re W > 0: s^2+5s+5", FormOf({3, 2}, {2, 3, 1}), 0.0L, true},
        {"1/(s(s+1)(s+2)): s^3+3s^2+2s+1", ThirdOrder(), 0.0L, true},
        {"10/(s(s+1)(s+2)): Routh 3*2 < 10", FormOf({10}, {0, 2, 3, 1}), 0.0L, false},
        {"1/s^2: s^2+1 on the axis", FormOf({1}, {0, 0, 1}), 0.0L, false},
        {"2/(s-1): s+1", FormOf({2}, {-1, 1}), 0.0L, true},
        {"2e^(-s)/(s+1)", FormOf({2}, {1, 1}), 1.0L, true},
        {"2e^(-1.5s)/(s+1)", FormOf({2}, {1, 1}), 1.5L, false},
        {"2e^(-0.3s)/(s-1)", FormOf({2}, {-1, 1}), 0.3L, true},
        {"2e^(-s)/(s-1)", FormOf({2}, {-1, 1}), 1.0L, false},
        {"e^(-s)/s", FormOf({1}, {0, 1}), 1.0L, true},
        {"e^(-2s)/s", FormOf({1}, {0, 1}), 2.0L, false},
        {"-2e^(-0.1s)/(s+1)", FormOf({-2}, {1, 1}), 0.1L, false},
        {"0.5e^(-5s)/(s+1) never reaches |W| = 1", FormOf({0.5}, {1, 1}), 5.0L, true},
        {"1/(s^2+1) with a delay: a pole pair on the axis", FormOf({0.5}, {1, 0, 1}), 0.1L, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsClosedLoopStable(c.zpf, c.delay), c.stable) << c.what;
}

// The phase of e^(-jwT) grows without bound: the points are thinned, not allocated one per degree.
TEST(HodographTest, DelayIsThinned) {
    // A delay of 100 adds a lag of 100w radians: at w = 10 this is already 1000 rad, about 57 300
    // degrees, so one point per degree would be out of proportion to what a plot can show.
    const Hodograph h = ComputeHodograph(FormOf({1}, {1, 1}), 100.0L, -3.0, 3.0, {});
    EXPECT_TRUE(h.thinned);
    // The limit is not exact: the curve may exceed kMaxHodographPoints by a bounded surplus, so
    // code that sizes buffers by the constant alone would be too tight.
    EXPECT_LE(static_cast<long>(h.points.size()), kMaxHodographPoints + 1240);
    // The counterpart without delay: the phase runs only from -90 to -270 degrees, so nothing
    // needs thinning and the flag must stay false.
    EXPECT_FALSE(ComputeHodograph(ThirdOrder(), 0.0L, -3.0, 3.0, {}).thinned);
}

// A pole on the imaginary axis at a sampled frequency is left out, not drawn to infinity.
TEST(HodographTest, PoleOnTheImaginaryAxisIsSkipped) {
    // On the axis W(jw) = 1/(1 - w^2), which has no finite value at w = 1.
    const Hodograph h = ComputeHodograph(FormOf({1}, {1, 0, 1}), 0.0L, 0.0, 1.0, {});
    // An empty curve would let the loop below pass without checking anything.
    ASSERT_FALSE(h.points.empty());
    for (const CurvePoint& p : h.points) EXPECT_TRUE(std::isfinite(p.re) && std::isfinite(p.im));
}

// Both corrections are compared with the plain curve at one index, which works because a
// correction changes the value of a point but neither the number of points nor their frequencies.
TEST(HodographTest, Corrections) {
    const ZeroPoleForm zpf = FormOf({1}, {1, 1});
    HodographCorrections popov;
    popov.popov = true;
    const Hodograph plain = ComputeHodograph(zpf, 0.0L, -1.0, 1.0, {});
    const Hodograph modified = ComputeHodograph(zpf, 0.0L, -1.0, 1.0, popov);
    ASSERT_EQ(plain.points.size(), modified.points.size());
    // The range must go on yielding more than 300 points. The index itself has no meaning beyond
    // lying inside the curve, and p refers into plain, so plain has to outlive it.
    const CurvePoint& p = plain.points[300];
    // The Popov form multiplies the imaginary part by the frequency, held in value, and leaves the
    // real part alone. Crossings of the real axis at w > 0 therefore stay where they were.
    EXPECT_DOUBLE_EQ(modified.points[300].im, p.im * p.value);
    EXPECT_DOUBLE_EQ(modified.points[300].re, p.re);

    // The hold of a period T with gain g: W(jw) (1 - e^(-jwT))/(jw) g.
    const EquivalentNonlinearity aim{kAmplitudeModulator, {0.5, 0.8, 0.0, 0.0}, 0};
    const Hodograph sampled = ComputeHodograph(zpf, 0.0L, -1.0, 1.0, CorrectionsFor(aim, false));
    const std::complex<double> w(p.re, p.im);
    const double omega = p.value;
    const std::complex<double> j(0.0, 1.0);
    // For small w the hold factor (1 - e^(-jwT))/(jw) tends to T, so with T = 0.5 and g = 0.8 the
    // curve is scaled by about 0.4 there. The comparison uses a tolerance because the library may
    // group the same operations differently.
    const std::complex<double> expected = w * (1.0 - std::exp(-j * omega * 0.5)) / (j * omega) * 0.8;
    EXPECT_NEAR(sampled.points[300].re, expected.real(), 1e-12);
    EXPECT_NEAR(sampled.points[300].im, expected.imag(), 1e-12);
}

// Two rules are at work. Entries of rank 0 repeat when frequency and amplitude both agree closely,
// so the second is dropped but the third, at the same frequency with amplitude 0.6, stays. Entries
// with a rank repeat by rank alone: the one at 4.0 falls to the earlier rank 2 at 3.0, although
// both its numbers differ. Five of seven remain.
TEST(OscillationsTest, ListSkipsRepeats) {
    OscillationList list;
    list.Add({1.0, 0.5, true, 0});
    list.Add({1.0 + 1e-7, 0.5 + 1e-8, true, 0});
    list.Add({1.0, 0.6, false, 0});  // a second cycle at the same frequency
    list.Add({2.0, 0.5, true, 0});
    list.Add({3.0, 0.5, false, 2});
    list.Add({4.0, 0.7, false, 2});
    list.Add({5.0, 0.7, false, 100});
    ASSERT_EQ(list.entries().size(), 5u);
    EXPECT_DOUBLE_EQ(list.entries()[1].amplitude, 0.6);
    EXPECT_EQ(list.entries()[3].rank, 2);
    EXPECT_DOUBLE_EQ(list.entries()[3].omega, 3.0);
}

// A three-position relay (c = 1, dead band b = 0.1) around 2/(s(s+1)(s+2)): N(A) = 4c/(pi A)
// sqrt(1 - b^2/A^2) = 1/|W(j sqrt 2)| = 3 at two amplitudes, 9 pi^2 A^4 - 16 A^2 + 0.16 = 0; the
// smaller cycle is unstable, the larger one stable. The smaller lies where the curve is steep in A,
// between points a factor 1.2 apart, so A is read there to within a fifth.
TEST(OscillationsTest, ThreePositionRelayHasTwoCycles) {
    // With these numbers the describing function rises from 0 at A = 0.1, passes a maximum and
    // falls again, so it takes the value 3 twice, at A = 0.103 and A = 0.412.
    const auto curve = ComputeDescribingCurve({kThreePositionRelay, {1.0, 0.1, 0.0, 0.0}, 0}, nullptr, 0.01);
    const Hodograph h = ComputeHodograph(FormOf({2}, {0, 2, 3, 1}), 0.0L, -3.0, 3.0, {});
    // The entries are copied into cycles, since the list that FindOscillations returns is a
    // temporary.
    const auto cycles = FindOscillations(h.points, curve).entries();
    ASSERT_EQ(cycles.size(), 2u);
    const double a = 9.0 * kPi * kPi, root = std::sqrt(256.0 - 4.0 * a * 0.16);
    const double small = std::sqrt((16.0 - root) / (2.0 * a)), large = std::sqrt((16.0 + root) / (2.0 * a));
    // The order in which the cycles are found is not part of the contract, so they are sorted by
    // amplitude here. The next line picks the other one by comparing addresses, which needs first
    // to be a reference into cycles and not a copy.
    const Oscillation& first = cycles[0].amplitude < cycles[1].amplitude ? cycles[0] : cycles[1];
    const Oscillation& second = &first == &cycles[0] ? cycles[1] : cycles[0];
    EXPECT_NEAR(first.amplitude / small, 1.0, 0.2);
    EXPECT_NEAR(second.amplitude / large, 1.0, 0.01);
    EXPECT_FALSE(first.stable);
    EXPECT_TRUE(second.stable);
    // Both cycles share one frequency: -1/N(A) is real and negative for this relay, so it can only
    // meet the curve where the phase is -180 degrees, and that is at w = sqrt 2 for any gain.
    for (const Oscillation& o : cycles) EXPECT_NEAR(o.omega, std::sqrt(2.0), 1e-3);
}

TEST(OscillationsTest, PulseTableRanks) {
    // The pairs sit on the edges of the row ranges, for example 161 with rank 1 and 162 with rank
    // 2. Rows 331 and 332 lie inside the table but carry no rank, while 474 is one past the last
    // row; both give 0.
    const std::pair<int, int> rows[] = {{0, 1},   {161, 1}, {162, 2}, {253, 2},  {254, 3},  {330, 5},   {331, 0},
                                        {332, 0}, {333, 6}, {442, 9}, {443, 10}, {472, 10}, {473, 100}, {474, 0}};
    for (const auto& [row, rank] : rows) EXPECT_EQ(PulseTableRank(row), rank) << "row " << row;

    const std::vector<CurvePoint> hodograph = {{-1.0, -0.5, 2.0}, {-0.5, -0.5, 3.0}};
    // The filler rows lie at (10, 10), far from either hodograph point, so only the three rows set
    // below can match. Row 331 coincides with the second point exactly and must still be ignored
    // because it has no rank.
    std::vector<PulseTablePoint> table(474, PulseTablePoint{10.0, 10.0, 1.0});
    table[5] = {-1.01, -0.51, 0.6};  // rank 1, near the first point
    table[331] = {-0.5, -0.5, 0.9};  // no rank
    table[473] = {-0.52, -0.49, 100.0};
    const OscillationList list = FindPulseOscillations(hodograph, table, 0.1);
    ASSERT_EQ(list.entries().size(), 2u);
    EXPECT_EQ(list.entries()[0].rank, 1);
    EXPECT_DOUBLE_EQ(list.entries()[0].omega, 2.0);
    // The amplitude is the third number of the row times the last argument: 0.6 * 0.1 = 0.06. The
    // frequency comes from the hodograph point, not from the table.
    EXPECT_DOUBLE_EQ(list.entries()[0].amplitude, 0.06);
    EXPECT_EQ(list.entries()[1].rank, 100);
    ClosedLoopReport report;
    report.oscillations = list.entries();
    const auto lines = ClosedLoopReportLines(report);
    // Rank 100 is a marker printed as "more than 10", not as a number. It comes last because its
    // entry is the second in the list.
    EXPECT_EQ(lines.back(), "Ранг: Более 10");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Ранг: 1"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "* * *"), lines.end());
}

// The criterion expects the modified hodograph; passing the plain one would compile just as well
// but test a different line.
TEST(PopovTest, SectorAndLine) {
    const Hodograph modified = ComputeHodograph(ThirdOrder(), 0.0L, -3.0, 3.0, HodographCorrections{.popov = true});
    const EquivalentNonlinearity relay{kIdealRelay, {1.0, 0.0, 0.0, 0.0}, 0};
    // An ideal relay jumps at zero, so its slope is infinite; 1e10 stands for it. This keeps -1/K
    // computable, as -1e-10, which the check below accepts as zero.
    EXPECT_DOUBLE_EQ(*SectorSlope(relay, nullptr), 1e10);
    const PopovResult found = PopovCriterion(SectorSlope(relay, nullptr), modified.points);
    EXPECT_TRUE(found.inSector);
    EXPECT_NEAR(found.minusInverseK, 0.0, 1e-9);
    EXPECT_EQ(found.nonlinearityText, "Вписывается в сектор [0,90°]");
    // The modified hodograph of 1/(s(s+1)(s+2)) passes right of -1/K = -1/6 with a line through it
    // only for K below 6; an ideal relay (K = 1e10) leaves no line.
    EXPECT_FALSE(found.lineFound);
    EXPECT_EQ(found.lineText, "Провести невозможно.");
    EXPECT_EQ(found.conclusionText, "Критерий не дает ответа об устойчивости.");

    const EquivalentNonlinearity saturation{kSaturation, {1.0, 0.0, 0.0, 0.0}, 0};
    // Saturation at level 1 gives K = 1, so the line has to pass through -1. The real part of this
    // curve never goes below -3/4, so even a vertical line there leaves the whole curve to its
    // right.
    const PopovResult line = PopovCriterion(SectorSlope(saturation, nullptr), modified.points);
    EXPECT_TRUE(line.lineFound);
    EXPECT_DOUBLE_EQ(line.minusInverseK, -1.0);
    EXPECT_EQ(line.lineText, "Найдена -1/K=-1");
    EXPECT_EQ(line.conclusionText, "Замкнутая система устойчива.");

    const EquivalentNonlinearity backlash{kBacklashType, {0.1, 0.0, 0.0, 0.0}, 0};
    // Backlash does not fit the sector, so no line is looked for: the line text becomes a dash and
    // the conclusion says the criterion does not apply, which differs from finding no line.
    const PopovResult outside = PopovCriterion(SectorSlope(backlash, nullptr), modified.points);
    EXPECT_FALSE(outside.inSector);
    EXPECT_EQ(outside.nonlinearityText, "НЕ вписывается в сектор [0,90°]");
    EXPECT_EQ(outside.lineText, "-");
    EXPECT_EQ(outside.conclusionText, "Критерий неуместен!");

    // A three-position relay without a dead band has no finite slope: it counts as the ideal relay.
    EXPECT_DOUBLE_EQ(*SectorSlope({kThreePositionRelay, {1.0, 0.0, 0.0, 0.0}, 0}, nullptr), 1e10);
    // The slope is that of the ray from the origin to the corner where the relay switches: c/b =
    // 2/0.5 = 4.
    EXPECT_DOUBLE_EQ(*SectorSlope({kThreePositionRelay, {2.0, 0.5, 0.0, 0.0}, 0}, nullptr), 4.0);
}

TEST(HodographScaleTest, Boxes) {
    const std::vector<CurvePoint> hodograph = {{-3.0, -2.0, 1.0}, {0.5, 0.1, 2.0}};
    const std::vector<CurvePoint> curve = {{-5.0, 0.0, 1.0}};
    // The box is the union of both curves: the left edge -5 comes from the curve, the other three
    // from the hodograph.
    const PlotBox both = ScaleHodograph(AutoscaleType::Both, hodograph, curve, false, nullptr, {});
    EXPECT_DOUBLE_EQ(both.reMin, -5.0);
    EXPECT_DOUBLE_EQ(both.reMax, 0.5);
    EXPECT_DOUBLE_EQ(both.imMin, -2.0);
    EXPECT_DOUBLE_EQ(both.imMax, 0.1);
    // With no hodograph points the box falls back to fixed limits. The curve reaching -5 has no
    // influence, since the chosen type looks at the hodograph alone.
    const PlotBox linear = ScaleHodograph(AutoscaleType::Hodograph, {}, curve, false, nullptr, {});
    EXPECT_DOUBLE_EQ(linear.reMin, -1.0);
    EXPECT_DOUBLE_EQ(linear.reMax, 0.01);
    // The flag set to true replaces the extent of the curve by a fixed box, otherwise the left
    // edge would be -5.
    const PlotBox pulse = ScaleHodograph(AutoscaleType::Curve, hodograph, curve, true, nullptr, {});
    EXPECT_DOUBLE_EQ(pulse.reMin, -2.5);
    EXPECT_DOUBLE_EQ(pulse.imMin, -1.5);
    const PlotBox manual =
        ScaleHodograph(AutoscaleType::Manual, hodograph, curve, false, nullptr, {1.0, 1.0, 0.0, -1.0});
    // The manual limits arrive degenerate: equal in the real part and reversed in the imaginary
    // part, 0 against -1. In both cases the minimum is moved to 1e-4 below the maximum, so the box
    // keeps a positive size.
    EXPECT_DOUBLE_EQ(manual.reMin, 1.0 - 1e-4);
    EXPECT_DOUBLE_EQ(manual.imMin, -1.0 - 1e-4);
    const double popovPoint = -7.0;
    EXPECT_DOUBLE_EQ(ScaleHodograph(AutoscaleType::Both, hodograph, curve, false, &popovPoint, {}).reMin, -7.0);
}

TEST(CurveExportTest, ThirdValueThenImThenRe) {
    const std::vector<CurvePoint> points = {{-1.5, 0.25, 10.0}};
    // Each number has 14 decimals and a signed four-digit exponent, unlike printf, which writes
    // two digits for such values. A blank takes the place of the minus sign, which keeps the
    // columns aligned.
    EXPECT_EQ(CurveExport(points), " 1.00000000000000E+0001  2.50000000000000E-0001 -1.50000000000000E+0000\n");
}

// An ideal relay of level c = 1 around 1/(s(s+1)(s+2)): -1/N = -pi A/4 meets W(j sqrt 2) = -1/6 at
// A = 2/(3 pi) by harmonic balance, read at the crossing of the segments, not at the next point.
class HodographStudyTest : public testing::ContourTest {};

// Column numbers matter, because the tests address cells by {column, row}: the relay is at {4, 0}
// and the linear block at {6, 0}. The second row carries the output from column 7 back to block 2
// at column 2.
constexpr const char* kRelayLoop =
    "0 lR 2 lR 23 lR 10 lB\n"
    ". . rT rL rL rL rL tL";

TEST_F(HodographStudyTest, IdealRelayLoopOscillates) {
    // The contour starts at {3, 0}, behind the block where the feedback returns, and ends at {7,
    // 0}, so it covers the relay and the linear block in series.
    testing::Contour loop{"relay loop", kRelayLoop, {{{6, 0}, testing::Fraction({1}, {0, 2, 3, 1})}},
                          {},           {3, 0},     {7, 0}};
    auto schema = testing::Build(loop);
    HodographRequest request;
    request.curve = true;
    HodographStudy study;
    const ModelFault fault = StudyHodograph(*schema, request, analysisContext, study);
    ASSERT_FALSE(fault) << fault.Describe();
    EXPECT_EQ(study.part.type, kIdealRelay);
    EXPECT_TRUE(study.curveShown);
    ASSERT_FALSE(study.curve.empty());
    // For an ideal relay -1/N(A) is real, and the check demands an exact zero, not a rounded one.
    for (const CurvePoint& p : study.curve) EXPECT_EQ(p.im, 0.0);
    ASSERT_TRUE(study.report.has_value());
    // This is the verdict on the linear part closed by unity feedback. It does not exclude a cycle
    // with the relay in place, which the next checks expect.
    EXPECT_TRUE(study.report->stable);
    ASSERT_EQ(study.report->oscillations.size(), 1u);
    const Oscillation& o = study.report->oscillations[0];
    EXPECT_NEAR(o.omega, std::sqrt(2.0), 1e-3);
    EXPECT_NEAR(o.amplitude, 2.0 / (3.0 * kPi), 1e-4);
    EXPECT_TRUE(o.stable);
    const auto lines = ClosedLoopReportLines(*study.report);
    // The oscillation block follows the three lines of verdict and margins, hence index 3.
    EXPECT_EQ(lines[3], "Возможны колебания:");
    EXPECT_EQ(lines.back(), "Устойчивы (автоколебания)");
}

TEST_F(HodographStudyTest, OutcomesWithoutACurve) {
    struct Case {
        const char* what;
        std::vector<testing::ParamAt> params;
        int type;
    };
    constexpr const char* kTwoBlocks =
        "0 lR 2 lR 21 lR 20 lR 10 lB\n"
        ". . rT rL rL rL rL rL rL tL";
    // The limiter at column 4 passes at most 1. A dead zone of 2 behind it never opens, so the
    // signal path is broken; a dead zone of 0.5 still lets through up to 0.5.
    const Case cases[] = {
        {"open circuit", {{{6, 0}, 0, 2.0}}, kOpenCircuit},
        {"dead zone with saturation", {{{6, 0}, 0, 0.5}}, kDeadZoneSaturation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::Contour loop{c.what,   kTwoBlocks, {{{8, 0}, testing::Fraction({1}, {0, 2, 3, 1})}},
                              c.params, {3, 0},     {9, 0}};
        auto schema = testing::Build(loop);
        HodographRequest request;
        request.curve = true;
        HodographStudy study;
        // Neither outcome is a fault: the study succeeds and explains itself through
        // study.message.
        ASSERT_FALSE(StudyHodograph(*schema, request, analysisContext, study));
        EXPECT_EQ(study.part.type, c.type);
        EXPECT_EQ(study.message, ReductionMessage(c.type));
        EXPECT_EQ(study.curveShown, c.type != kOpenCircuit);
        EXPECT_FALSE(study.hodograph.points.empty());  // the hodograph is still drawn
    }
    EXPECT_EQ(ReductionMessage(kOpenCircuit),
              "Невозможно построить ЭККУ, потому что нелинейная часть эквивалентная разрыву цепи.");
}

// Popov mode with a user nonlinearity: its static characteristic is sampled through the chain.
TEST_F(HodographStudyTest, PopovSamplesAnIrreducibleChain) {
    testing::Contour loop{"limit loop", kRelayLoop, {{{6, 0}, testing::Fraction({1}, {1, 2, 1})}}, {}, {3, 0}, {7, 0}};
    auto schema = testing::Build(loop);
    auto limit = CreatePart(21);
    auto& params = dynamic_cast<ParamBlock&>(*limit);
    // The parameters are set before the part is moved into the schema, where it takes the relay's
    // cell in the loop drawing.
    params.params[0] = 2.0;
    params.params[1] = -1.0;  // unsymmetric: irreducible, sampled
    schema->Put(4, 0, std::move(limit));
    HodographRequest request;
    request.popov = true;
    HodographStudy study;
    ASSERT_FALSE(StudyHodograph(*schema, request, analysisContext, study));
    EXPECT_EQ(study.part.type, kIrreducible);
    ASSERT_TRUE(study.popov.has_value());
    EXPECT_TRUE(study.popov->inSector);
    EXPECT_DOUBLE_EQ(study.popov->minusInverseK, -1.0);  // the slope 1 of the linear stretch
    // The modified curve of 1/(s+1)^2 has a real part of at least -1/8, reached at w = sqrt 3, so
    // a line through -1 leaves it entirely to the right.
    EXPECT_TRUE(study.popov->lineFound);
    // Popov mode fills study.popov instead of the closed-loop report, so a reader of the study
    // must test for both.
    EXPECT_FALSE(study.report.has_value());
}

TEST_F(HodographStudyTest, FaultsOfTheNonlinearPart) {
    testing::Contour linear{"linear", "0 lR 10 lR", {{{2, 0}, testing::Fraction({1}, {1, 1})}}, {}, {1, 0}, {3, 0}};
    auto schema = testing::Build(linear);
    HodographRequest request;
    request.curve = true;
    HodographStudy study;
    // The describing curve needs a nonlinear block, and this contour has none.
    EXPECT_EQ(StudyHodograph(*schema, request, analysisContext, study).code, 16);
    request.curve = false;
    EXPECT_FALSE(StudyHodograph(*schema, request, analysisContext, study));
    // The same study object is used again after a failed call, so nothing from that attempt may
    // remain in it.
    EXPECT_FALSE(study.nonlinearPartUsed);
}

}  // namespace
}  // namespace mivo
